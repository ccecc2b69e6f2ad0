#pragma once
// Waiting for what a database does asynchronously, in tests of any backend.

#include <QFuture>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

#include "platform/DocumentDatabase.h"

namespace corvane::platform::contract {

template <typename T>
T await(QFuture<T> future) {
  future.waitForFinished();
  return future.result();
}

inline void await(QFuture<void> future) { future.waitForFinished(); }

// The code of the CloudError that `operation` throws, or "none".
QString errorCode(const std::function<void()>& operation);

// Processes events until `condition` holds or the time is up; answers the condition.
bool processEventsUntil(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5));
void processEventsFor(std::chrono::milliseconds duration);

// The ids of a snapshot's documents, in its order.
QStringList idsIn(const QuerySnapshot& snapshot);

}  // namespace corvane::platform::contract
