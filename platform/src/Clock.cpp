/*
 * Hands out one shared system clock; the function-local static is created on the first call and
 * reused after.
 */
#include "platform/Clock.h"

namespace corvane::platform {

namespace {

class SystemClock final : public Clock {
 public:
  Timestamp now() const override { return Timestamp::now(); }
};

}  // namespace

std::shared_ptr<Clock> systemClock() {
  static const auto clock = std::make_shared<SystemClock>();
  return clock;
}

}  // namespace corvane::platform
