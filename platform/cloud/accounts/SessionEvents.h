#pragma once
// What the accounts client tells the application about its session: that the service has ended
// it by itself. Emitted from the client's thread; receivers get it on their own.

#include <QObject>

namespace corvane::platform::cloud {

class SessionEvents : public QObject {
  Q_OBJECT

 signals:
  void ended();
};

}  // namespace corvane::platform::cloud
