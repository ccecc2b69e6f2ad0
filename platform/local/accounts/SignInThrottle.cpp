#include "SignInThrottle.h"

namespace corvane::platform::local::accounts {

SignInThrottle::SignInThrottle(Clock clock, int maxFailures, std::chrono::seconds window)
    : clock_(std::move(clock)), maxFailures_(maxFailures), window_(window) {}

bool SignInThrottle::isBlocked(const QString& key) {
  const std::lock_guard lock(mutex_);
  return recentFailures(key).size() >= maxFailures_;
}

void SignInThrottle::recordFailure(const QString& key) {
  const std::lock_guard lock(mutex_);
  recentFailures(key).append(clock_());
}

void SignInThrottle::forget(const QString& key) {
  const std::lock_guard lock(mutex_);
  failures_.remove(key);
}

QList<std::chrono::steady_clock::time_point>& SignInThrottle::recentFailures(const QString& key) {
  auto& times = failures_[key];
  const auto oldestKept = clock_() - window_;
  times.removeIf([oldestKept](auto time) { return time <= oldestKept; });
  return times;
}

}  // namespace corvane::platform::local::accounts
