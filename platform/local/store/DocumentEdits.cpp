#include "DocumentEdits.h"

#include <QVariantList>

#include <algorithm>
#include <map>

namespace corvane::platform::local {

namespace {

bool isMap(const QVariant& value) { return value.metaType().id() == QMetaType::QVariantMap; }
bool isList(const QVariant& value) { return value.metaType().id() == QMetaType::QVariantList; }

bool holdsServerTime(const QVariant& value) {
  if (isServerTimestamp(value)) return true;
  if (isMap(value)) {
    const QVariantMap map = value.toMap();
    return std::any_of(map.cbegin(), map.cend(), holdsServerTime);
  }
  if (isList(value)) {
    const QVariantList list = value.toList();
    return std::any_of(list.cbegin(), list.cend(), holdsServerTime);
  }
  return false;
}

QVariant resolved(const QVariant& value, const Timestamp& commitTime) {
  if (isServerTimestamp(value)) return QVariant::fromValue(commitTime);
  if (isMap(value)) return DocumentEdits::withServerTime(value.toMap(), commitTime);
  if (isList(value)) {
    QVariantList list = value.toList();
    for (QVariant& element : list) element = resolved(element, commitTime);
    return list;
  }
  return value;
}

// Whether `change` is merged into `stored` rather than set in its place.
bool mergesInto(const QVariant& stored, const QVariant& change) {
  return isMap(stored) && isMap(change) && !change.toMap().isEmpty();
}

// The same value of the same type, as stored: numbers of different types or lists are not
// compared (they would compare equal across types), so they count as changes.
bool isSameValue(const QVariant& stored, const QVariant& change) {
  if (stored.metaType() != change.metaType()) return false;
  switch (stored.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
      return stored == change;
    default:
      return false;
  }
}

// Whether merging `changes` gives anything but `stored`: a write of the values already stored
// (a whole record written again for one changed field) leaves the rest shared.
bool changesAnything(const QVariantMap& stored, const QVariantMap& changes) {
  auto kept = stored.cbegin();
  for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
    while (kept != stored.cend() && kept.key() < change.key()) ++kept;
    if (kept == stored.cend() || kept.key() != change.key()) return true;
    if (mergesInto(kept.value(), change.value())) {
      if (changesAnything(kept.value().toMap(), change.value().toMap())) return true;
    } else if (!isSameValue(kept.value(), change.value())) {
      return true;
    }
    ++kept;
  }
  return false;
}

}  // namespace

QVariantMap DocumentEdits::merged(const QVariantMap& stored, const QVariantMap& changes) {
  if (!changesAnything(stored, changes)) return stored;
  // Both maps are in key order: one pass over the two builds the result in order.
  std::map<QString, QVariant> result;
  const auto keep = [&result](auto entry) {
    result.emplace_hint(result.end(), entry.key(), entry.value());
  };
  auto kept = stored.cbegin();
  for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
    for (; kept != stored.cend() && kept.key() < change.key(); ++kept) keep(kept);
    if (kept != stored.cend() && kept.key() == change.key()) {
      const bool intoMap = mergesInto(kept.value(), change.value());
      result.emplace_hint(result.end(), change.key(),
                          intoMap ? QVariant(merged(kept.value().toMap(), change.value().toMap()))
                                  : change.value());
      ++kept;
    } else {
      keep(change);
    }
  }
  for (; kept != stored.cend(); ++kept) keep(kept);
  return QVariantMap(std::move(result));
}

QVariantMap DocumentEdits::updated(const QVariantMap& stored, const QVariantMap& changes) {
  QVariantMap result = stored;
  for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
    result.insert(change.key(), change.value());
  }
  return result;
}

// Only the values that hold a marker are rebuilt; the rest stay shared with `document`.
QVariantMap DocumentEdits::withServerTime(const QVariantMap& document,
                                          const Timestamp& commitTime) {
  QVariantMap result = document;
  for (auto entry = document.cbegin(); entry != document.cend(); ++entry) {
    if (holdsServerTime(entry.value())) {
      result.insert(entry.key(), resolved(entry.value(), commitTime));
    }
  }
  return result;
}

}  // namespace corvane::platform::local
