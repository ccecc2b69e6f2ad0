/*
 * Helpers that turn a backend's asynchronous work into plain results for tests: errors become
 * their codes, waiting pumps the Qt event loop until a deadline, and query snapshots become lists
 * of ids.
 */
#include "Waiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "platform/CloudError.h"

namespace corvane::platform::contract {

QStringList idsIn(const QuerySnapshot& snapshot) {
  QStringList ids;
  for (const DocumentSnapshot& document : snapshot.documents) ids.append(document.id);
  return ids;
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
    // Handles events for up to 10 ms and then sleeps briefly, so the condition is checked again at
    // least every few milliseconds without busy spinning.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

void processEventsFor(std::chrono::milliseconds duration) {
  // The condition never holds, so events are handled for the whole duration.
  processEventsUntil([] { return false; }, duration);
}

}  // namespace corvane::platform::contract
