#pragma once
// Counts failed sign-ins per e-mail key and blocks a key that failed too often in a short
// time, so that a password cannot be guessed at speed. Thread-safe.

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <mutex>

namespace corvane::platform::local::accounts {

class SignInThrottle {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // A key with maxFailures failures within window is blocked until the oldest of them is
  // older than window.
  explicit SignInThrottle(Clock clock = &std::chrono::steady_clock::now, int maxFailures = 5,
                          std::chrono::seconds window = std::chrono::minutes(5));

  bool isBlocked(const QString& key);
  void recordFailure(const QString& key);
  // A successful sign-in forgets the key's failures.
  void forget(const QString& key);

 private:
  // Drops the failures that have aged out; the caller holds mutex_.
  QList<std::chrono::steady_clock::time_point>& recentFailures(const QString& key);

  Clock clock_;
  int maxFailures_;
  std::chrono::seconds window_;
  std::mutex mutex_;
  QHash<QString, QList<std::chrono::steady_clock::time_point>> failures_;
};

}  // namespace corvane::platform::local::accounts
