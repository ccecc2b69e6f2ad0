#include "SignInThrottle.h"

#include <gtest/gtest.h>

namespace corvane::platform::local::accounts {
namespace {

using namespace std::chrono_literals;

class SignInThrottleTest : public testing::Test {
 protected:
  void fail(const QString& key, int times) {
    for (int i = 0; i < times; ++i) throttle.recordFailure(key);
  }

  std::chrono::steady_clock::time_point now{1h};
  SignInThrottle throttle{[this] { return now; }, 5, 5min};
  const QString key = QStringLiteral("syndic@example.com");
};

TEST_F(SignInThrottleTest, BlocksAtTheFifthFailure) {
  fail(key, 4);
  EXPECT_FALSE(throttle.isBlocked(key));
  fail(key, 1);
  EXPECT_TRUE(throttle.isBlocked(key));
}

TEST_F(SignInThrottleTest, BlocksOnlyTheKeyThatFailed) {
  fail(key, 5);
  EXPECT_FALSE(throttle.isBlocked(QStringLiteral("other@example.com")));
}

TEST_F(SignInThrottleTest, ReleasesWhenTheOldestFailureLeavesTheWindow) {
  fail(key, 1);
  now += 2min;
  fail(key, 4);
  now += 3min - 1s;
  EXPECT_TRUE(throttle.isBlocked(key));
  now += 1s;
  EXPECT_FALSE(throttle.isBlocked(key));
}

TEST_F(SignInThrottleTest, FailuresSpreadOverMoreThanTheWindowNeverBlock) {
  for (int i = 0; i < 10; ++i) {
    fail(key, 1);
    now += 90s;
    EXPECT_FALSE(throttle.isBlocked(key)) << "after failure " << i + 1;
  }
}

TEST_F(SignInThrottleTest, ForgetClearsTheCount) {
  fail(key, 4);
  throttle.forget(key);
  fail(key, 4);
  EXPECT_FALSE(throttle.isBlocked(key));
}

}  // namespace
}  // namespace corvane::platform::local::accounts
