#include "DocumentEdits.h"

#include <QVariantList>

namespace corvane::platform::local {

namespace {

bool isMap(const QVariant& value) { return value.metaType().id() == QMetaType::QVariantMap; }
bool isList(const QVariant& value) { return value.metaType().id() == QMetaType::QVariantList; }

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

}  // namespace

QVariantMap DocumentEdits::merged(const QVariantMap& stored, const QVariantMap& changes) {
  QVariantMap result = stored;
  for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
    const auto existing = result.constFind(change.key());
    // An empty map is a value of its own: it replaces what was there.
    if (existing != result.cend() && isMap(existing.value()) && isMap(change.value()) &&
        !change.value().toMap().isEmpty()) {
      result.insert(change.key(), merged(existing.value().toMap(), change.value().toMap()));
    } else {
      result.insert(change.key(), change.value());
    }
  }
  return result;
}

QVariantMap DocumentEdits::updated(const QVariantMap& stored, const QVariantMap& changes) {
  QVariantMap result = stored;
  for (auto change = changes.cbegin(); change != changes.cend(); ++change) {
    result.insert(change.key(), change.value());
  }
  return result;
}

QVariantMap DocumentEdits::withServerTime(const QVariantMap& document,
                                          const Timestamp& commitTime) {
  QVariantMap result = document;
  for (auto entry = result.begin(); entry != result.end(); ++entry) {
    entry.value() = resolved(entry.value(), commitTime);
  }
  return result;
}

}  // namespace corvane::platform::local
