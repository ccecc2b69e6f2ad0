#include "StoreTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "local/DataFolder.h"

namespace corvane::platform::local::testing {

TemporaryDatabase::TemporaryDatabase() : path_(databasePath(folder_.path())) {}

void SwitchableIdentity::signIn(const QString& userId) {
  const std::lock_guard lock(mutex_);
  userId_ = userId;
}

QString SwitchableIdentity::currentUserId() const {
  const std::lock_guard lock(mutex_);
  return userId_;
}

QString errorCode(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const CloudError& error) {
    return error.code();
  }
  return QStringLiteral("none");
}

bool processEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  QDeadlineTimer deadline(timeout);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

void processEventsFor(std::chrono::milliseconds duration) {
  processEventsUntil([] { return false; }, duration);
}

QString helperProgram() { return QStringLiteral(STORE_TEST_HELPER); }

}  // namespace corvane::platform::local::testing
