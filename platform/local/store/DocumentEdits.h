#pragma once
// How a write turns the stored document into the new one. Thread-safe (no state).

#include <QVariantMap>

#include "platform/Value.h"

namespace corvane::platform::local {

class DocumentEdits {
 public:
  // Key by key; where both sides hold a map, merges into it so its untouched keys stay (an empty
  // map is set as it is).
  static QVariantMap merged(const QVariantMap& stored, const QVariantMap& changes);
  // Replaces the given top-level keys and keeps the others.
  static QVariantMap updated(const QVariantMap& stored, const QVariantMap& changes);
  // Every server-timestamp marker, at any depth, becomes the commit time.
  static QVariantMap withServerTime(const QVariantMap& document, const Timestamp& commitTime);
};

}  // namespace corvane::platform::local
