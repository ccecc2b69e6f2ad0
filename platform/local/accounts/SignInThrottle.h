#pragma once
// Counts failed sign-ins per e-mail key and blocks a key that failed too often in a short
// time, so that a password cannot be guessed at speed. An attempt is reserved, and counted as a
// failure, before its password is checked, so attempts made in parallel cannot all slip under
// the limit; a success forgets the key's failures. The failures are kept in a log that outlives
// the process, so a restart does not reset them. Thread-safe.

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace corvane::platform::local::accounts {

// Where the failures are kept; times in milliseconds since the epoch.
class FailureLog {
 public:
  virtual ~FailureLog() = default;
  virtual QList<qint64> failures(const QString& key) = 0;
  virtual void addFailure(const QString& key, qint64 atMs) = 0;
  // Drops the key's failures at or before `beforeMs`, or all of them when it is null.
  virtual void forgetFailures(const QString& key, std::optional<qint64> beforeMs) = 0;
};

class SignInThrottle {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  // A key with maxFailures failures within window is blocked until the oldest of them is
  // older than window.
  explicit SignInThrottle(std::shared_ptr<FailureLog> log,
                          Clock clock = &std::chrono::system_clock::now, int maxFailures = 5,
                          std::chrono::seconds window = std::chrono::minutes(5));

  // False when the key is blocked; otherwise counts one failure for the attempt and answers
  // true. The attempt's success then calls forget().
  bool reserveAttempt(const QString& key);
  // A successful sign-in forgets the key's failures.
  void forget(const QString& key);

 private:
  std::shared_ptr<FailureLog> log_;
  Clock clock_;
  int maxFailures_;
  std::chrono::seconds window_;
  std::mutex mutex_;
};

}  // namespace corvane::platform::local::accounts
