#pragma once
// The messenger between the listen session's thread and one listener's context: its signals
// reach the context's thread queued.

#include <QList>
#include <QObject>
#include <QString>

#include "platform/DocumentDatabase.h"

namespace corvane::platform::cloud::listen {

class ListenDelivery : public QObject {
  Q_OBJECT

 signals:
  void delivered(const QList<corvane::platform::DocumentSnapshot>& documents);
  void failed(const QString& code, const QString& message);
};

}  // namespace corvane::platform::cloud::listen
