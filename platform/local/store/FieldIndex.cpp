/*
 * Turns a field value into the kind and key stored for it in document_fields. Kinds are numbered
 * in the order in which the cloud ranks types, so values of different types sort by kind before
 * key.
 */
#include "FieldIndex.h"

#include <cmath>

#include "platform/Value.h"

namespace corvane::platform::local {

namespace {

// In the order in which the cloud service ranks types.
enum Kind { Null, Boolean, NaN, Number, Time, Text, List, Map, Other };

}  // namespace

IndexedValue FieldIndex::of(const QVariant& value) {
  if (isTimestamp(value)) {
    const Timestamp time = value.value<Timestamp>();
    // A timestamp is reduced to microseconds: 2 s and 1500 ns give 2 * 1 000 000 + 1 = 2 000 001.
    return {Time, time.seconds * 1'000'000 + time.nanoseconds / 1000};
  }
  switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      return {Null, {}};
    case QMetaType::Bool:
      return {Boolean, qint64(value.toBool())};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      // Integers keep an integer key and doubles a double key, and both share the Number kind.
      return {Number, value.toLongLong()};
    case QMetaType::Double:
    case QMetaType::Float: {
      const double number = value.toDouble();
      // NaN gets its own kind, ranked just below every number, and carries no key.
      if (std::isnan(number)) return {NaN, {}};
      return {Number, number};
    }
    case QMetaType::QString:
      return {Text, value.toString()};
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
      // Lists, maps and other types are ranked by their kind alone, with no key.
      return {List, {}};
    case QMetaType::QVariantMap:
      return {Map, {}};
    default:
      return {Other, {}};
  }
}

}  // namespace corvane::platform::local
