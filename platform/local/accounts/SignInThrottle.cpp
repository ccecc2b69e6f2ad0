/*
 * Puts SignInThrottle's rules into effect over its failure log, with each check-and-count done
 * under one mutex.
 */
#include "SignInThrottle.h"

namespace corvane::platform::local::accounts {

namespace {

qint64 millisecondsOf(std::chrono::system_clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace

SignInThrottle::SignInThrottle(std::shared_ptr<FailureLog> log, Clock clock, int maxFailures,
                               std::chrono::seconds window)
    : log_(std::move(log)), clock_(std::move(clock)), maxFailures_(maxFailures), window_(window) {}

bool SignInThrottle::reserveAttempt(const QString& key) {
  // The lock makes the prune, count and add one step, so two parallel attempts cannot both see
  // four failures and both pass.
  const std::lock_guard lock(mutex_);
  const auto now = clock_();
  // With a five-minute window at now = 600000 ms, failures at or before 300000 ms are dropped.
  log_->forgetFailures(key, millisecondsOf(now - window_));
  // With the default of 5, an attempt finding four failures is allowed and recorded as the fifth;
  // the next one is refused.
  if (log_->failures(key).size() >= maxFailures_) return false;
  log_->addFailure(key, millisecondsOf(now));
  return true;
}

void SignInThrottle::forget(const QString& key) {
  const std::lock_guard lock(mutex_);
  log_->forgetFailures(key, std::nullopt);
}

}  // namespace corvane::platform::local::accounts
