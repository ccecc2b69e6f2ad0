#include "SessionBus.h"

#include <QDBusConnection>
#include <QtConcurrent/QtConcurrentRun>

namespace corvane::host {

void connectSessionBusAhead() {
  // The connection is Qt's one session connection, which the bridge then finds made.
  (void)QtConcurrent::run([] { QDBusConnection::sessionBus(); });
}

}  // namespace corvane::host
