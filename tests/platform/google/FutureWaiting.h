#pragma once

#include <QFuture>
#include <QTest>

namespace corvane::platform::local::testing {

// Runs the event loop until the future is fulfilled or the time is up.
template <typename T>
bool waitForFuture(const QFuture<T>& future, int timeoutMs = 30000) {
  return QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs);
}

}  // namespace corvane::platform::local::testing
