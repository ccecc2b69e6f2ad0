#pragma once
// Compares stored values the way the cloud service orders them:
// null < booleans < numbers < timestamps < text < lists < maps. Integers and doubles compare as
// numbers (2 == 2.0) at every depth, NaN first among them; text and map keys compare by their
// UTF-8 bytes. Thread-safe (no state).

#include <QVariant>

namespace corvane::platform {

class ValueOrder {
 public:
  // Negative, zero or positive as a orders before, with or after b.
  static int compare(const QVariant& a, const QVariant& b);
  static bool equal(const QVariant& a, const QVariant& b) { return compare(a, b) == 0; }
};

}  // namespace corvane::platform
