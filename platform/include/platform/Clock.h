#pragma once
// The one source of "now" for the application: record dates, "this year", receipt numbers and
// every date fallback read it, so tests can set the time. Any thread.

#include <QDateTime>

#include <memory>

#include "platform/Value.h"

namespace corvane::platform {

class Clock {
 public:
  virtual ~Clock() = default;

  // The local clock's current time, with microseconds.
  virtual Timestamp now() const = 0;

  // The same moment as a local date and time (millisecond resolution).
  QDateTime localDateTime() const { return now().toDateTime(); }
};

// The system's clock.
std::shared_ptr<Clock> systemClock();

}  // namespace corvane::platform
