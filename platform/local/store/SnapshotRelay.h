#pragma once
// Carries "a snapshot is waiting" from the store's worker thread to a listener's context thread
// through a queued connection, which Qt drops once the context object is destroyed.

#include <QObject>

namespace corvane::platform::local {

class SnapshotRelay : public QObject {
  Q_OBJECT

 signals:
  void ready();
};

}  // namespace corvane::platform::local
