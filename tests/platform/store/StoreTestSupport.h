#pragma once
// Shared pieces of the store tests: a temporary database, waiting for futures and events,
// an identity the test switches, and the helper program.

#include <QFuture>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <mutex>

#include "local/IdentitySource.h"
#include "platform/CloudError.h"

namespace corvane::platform::local::testing {

// A fresh data folder and the database path inside it.
class TemporaryDatabase {
 public:
  TemporaryDatabase();
  QString path() const { return path_; }

 private:
  QTemporaryDir folder_;
  QString path_;
};

class SwitchableIdentity : public IdentitySource {
 public:
  explicit SwitchableIdentity(QString userId = {}) : userId_(std::move(userId)) {}
  void signIn(const QString& userId);
  void signOut() { signIn({}); }
  QString currentUserId() const override;

 private:
  mutable std::mutex mutex_;
  QString userId_;
};

template <typename T>
T await(QFuture<T> future) {
  future.waitForFinished();
  return future.result();
}

inline void await(QFuture<void> future) { future.waitForFinished(); }

// The code of the CloudError that `operation` throws, or "none".
QString errorCode(const std::function<void()>& operation);

// Processes events until `condition` holds or the time is up; answers the condition.
bool processEventsUntil(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5));
void processEventsFor(std::chrono::milliseconds duration);

QString helperProgram();

}  // namespace corvane::platform::local::testing
