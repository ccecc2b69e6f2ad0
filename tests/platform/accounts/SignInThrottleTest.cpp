/*
 * Checks a sign-in throttle that admits at most five attempts per key within a five-minute window,
 * keeping its record in the accounts' SQLite store in a temporary folder. Each test drives the
 * throttle's clock by moving the fixture's `now` by hand. `reserveAttempt` both records an attempt
 * and says whether it is admitted, and attempts stay counted until `forget` clears them. Because
 * the record lives in the file, a throttle built again over the same file still sees earlier
 * attempts.
 */
#include "SignInThrottle.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AccountStore.h"

namespace corvane::platform::local::accounts {
namespace {

using namespace std::chrono_literals;

// The throttle over the accounts' real table of failures, in a temporary file.
class SignInThrottleTest : public testing::Test {
 protected:
  std::unique_ptr<SignInThrottle> makeThrottle() {
    // The clock lambda captures `this`, so the throttle reads `now` at each call and sees every
    // later change a test makes to it.
    return std::make_unique<SignInThrottle>(
        std::make_shared<AccountStore>(file), [this] { return now; }, 5, 5min);
  }
  int admitted(const QString& key, int attempts) {
    // Returns how many of `attempts` consecutive reservations were admitted, for example 5 of 5 on
    // a fresh key.
    int count = 0;
    for (int i = 0; i < attempts; ++i) count += throttle->reserveAttempt(key) ? 1 : 0;
    return count;
  }

  // Members are initialised in declaration order, and `makeThrottle` reads `file` and `now`, so
  // both must stay declared above `throttle`.
  QTemporaryDir folder;
  QString file = folder.filePath(QStringLiteral("accounts.sqlite3"));
  // A fixed starting instant, so that the windows the tests step through do not depend on the real
  // clock.
  std::chrono::system_clock::time_point now{std::chrono::hours(500000)};
  std::unique_ptr<SignInThrottle> throttle = makeThrottle();
  const QString key = QStringLiteral("syndic@example.com");
};

TEST_F(SignInThrottleTest, AdmitsFiveAttemptsThenBlocks) {
  EXPECT_EQ(admitted(key, 5), 5);
  EXPECT_FALSE(throttle->reserveAttempt(key));
}

TEST_F(SignInThrottleTest, BlocksOnlyTheKeyThatFailed) {
  admitted(key, 5);
  EXPECT_TRUE(throttle->reserveAttempt(QStringLiteral("other@example.com")));
}

// The attempts fall at t and t+2min (four of them), making five. At t+5min−1s all five are still
// in the window, but at t+5min the first is exactly five minutes old and no longer counts.
TEST_F(SignInThrottleTest, ReleasesWhenTheOldestFailureLeavesTheWindow) {
  admitted(key, 1);
  now += 2min;
  admitted(key, 4);
  now += 3min - 1s;
  EXPECT_FALSE(throttle->reserveAttempt(key));
  now += 1s;
  EXPECT_TRUE(throttle->reserveAttempt(key));
}

// With 90 s steps the window never holds more than four attempts. At 360 s it holds 90, 180, 270
// and the new one, because the attempt at 0 has dropped out.
TEST_F(SignInThrottleTest, FailuresSpreadOverMoreThanTheWindowNeverBlock) {
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(throttle->reserveAttempt(key)) << "attempt " << i + 1;
    now += 90s;
  }
}

TEST_F(SignInThrottleTest, ForgetClearsTheCount) {
  admitted(key, 4);
  throttle->forget(key);
  EXPECT_EQ(admitted(key, 5), 5);
}

TEST_F(SignInThrottleTest, TheFailuresOutliveARestart) {
  admitted(key, 5);
  throttle = makeThrottle();
  EXPECT_FALSE(throttle->reserveAttempt(key));
}

}  // namespace
}  // namespace corvane::platform::local::accounts
