#pragma once
// Waits for a future and hands back the CloudError it failed with, if any.

#include <QFuture>

#include <optional>

#include "QtPrinters.h"
#include "platform/CloudError.h"

namespace corvane::platform::local {

template <typename T>
std::optional<CloudError> failureOf(QFuture<T> future) {
  try {
    future.waitForFinished();
  } catch (const CloudError& error) {
    return error;
  }
  return std::nullopt;
}

// The code of the failure, or "(no failure)" so that a success reads plainly in a comparison.
template <typename T>
QString failureCode(QFuture<T> future) {
  const auto failure = failureOf(std::move(future));
  return failure ? failure->code() : QStringLiteral("(no failure)");
}

}  // namespace corvane::platform::local
