#pragma once
// A clock that stands still at the time a test sets, until the test moves it. Any thread.

#include <QDateTime>

#include <atomic>

#include "platform/Clock.h"

namespace corvane::test {

class TestClock final : public platform::Clock {
 public:
  explicit TestClock(const QDateTime& local) { set(local); }

  platform::Timestamp now() const override {
    const qint64 micros = micros_.load();
    qint64 seconds = micros / 1000000;
    qint64 rest = micros % 1000000;
    if (rest < 0) {
      rest += 1000000;
      --seconds;
    }
    return platform::Timestamp{seconds, static_cast<qint32>(rest * 1000)};
  }

  void set(const QDateTime& local) { micros_ = local.toMSecsSinceEpoch() * 1000; }
  void advanceMicroseconds(qint64 micros) { micros_ += micros; }

 private:
  std::atomic<qint64> micros_{0};
};

}  // namespace corvane::test
