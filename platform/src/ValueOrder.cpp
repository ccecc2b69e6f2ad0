/*
 * Orders any two QVariants by kind first, then by value within the kind. The kinds run null,
 * boolean, number, timestamp, text, list, map, then everything else. Text and map keys follow
 * UTF-8 byte order rather than the UTF-16 order that QString and QVariantMap keep. Lists and maps
 * recurse into compare for their elements, so nested values follow the same rules.
 */
#include "platform/ValueOrder.h"

#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace corvane::platform {

namespace {

enum class Rank { Null, Boolean, Number, Time, Text, List, Map, Other };

bool isIntegral(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

// Timestamp is tested first because, as a custom type, it would otherwise fall to Other; a
// QStringList ranks as a list.
Rank rankOf(const QVariant& value) {
  if (isTimestamp(value)) return Rank::Time;
  if (isIntegral(value)) return Rank::Number;
  switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      return Rank::Null;
    case QMetaType::Bool:
      return Rank::Boolean;
    case QMetaType::Double:
    case QMetaType::Float:
      return Rank::Number;
    case QMetaType::QString:
      return Rank::Text;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
      return Rank::List;
    case QMetaType::QVariantMap:
      return Rank::Map;
    default:
      return Rank::Other;
  }
}

template <typename T>
int threeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// UTF-8 byte order, found on the UTF-16 units without converting: it is the units' order except
// that surrogates (characters above U+FFFF) come after U+E000..U+FFFF.
int compareText(const QString& a, const QString& b) {
  // Units below 0xD800 keep their value. Surrogates 0xD800..0xDFFF move up to 0xF800..0xFFFF, and
  // 0xE000..0xFFFF move down to 0xD800..0xF7FF. U+FFFD weighs 0xF7FD, while the lead unit 0xD83D
  // of a character above U+FFFF weighs 0xF83D, so U+FFFD sorts first, just as its UTF-8 bytes EF
  // BF BD sort before a lead byte F0.
  const auto weight = [](char16_t unit) {
    if (unit >= 0xE000) return unit - 0x800;
    if (unit >= 0xD800) return unit + 0x2000;
    return int(unit);
  };
  const qsizetype shared = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < shared; ++i) {
    const char16_t left = a.at(i).unicode();
    const char16_t right = b.at(i).unicode();
    // Equal units need no weight; only the first differing pair decides.
    if (left != right) return threeWay(weight(left), weight(right));
  }
  return threeWay(a.size(), b.size());
}

bool isNaN(const QVariant& value) { return !isIntegral(value) && std::isnan(value.toDouble()); }

int compareNumbers(const QVariant& a, const QVariant& b) {
  if (isIntegral(a) && isIntegral(b)) return threeWay(a.toLongLong(), b.toLongLong());
  // As in the cloud service, NaN equals NaN and comes before every other number.
  if (isNaN(a) || isNaN(b)) return threeWay(!isNaN(a), !isNaN(b));
  // long double holds every qint64 exactly, so mixed comparisons lose nothing.
  const auto widen = [](const QVariant& v) {
    return isIntegral(v) ? static_cast<long double>(v.toLongLong())
                         : static_cast<long double>(v.toDouble());
  };
  return threeWay(widen(a), widen(b));
}

int compareLists(const QVariantList& a, const QVariantList& b) {
  const qsizetype shared = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < shared; ++i) {
    if (const int order = ValueOrder::compare(a.at(i), b.at(i))) return order;
  }
  return threeWay(a.size(), b.size());
}

// A map's entries in the UTF-8 order of their keys, the order in which the cloud service
// compares maps; QVariantMap keeps UTF-16 order, which differs for characters above U+FFFF.
std::vector<std::pair<QByteArray, QVariant>> inUtf8Order(const QVariantMap& map) {
  std::vector<std::pair<QByteArray, QVariant>> entries;
  entries.reserve(std::size_t(map.size()));
  for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
    entries.emplace_back(entry.key().toUtf8(), entry.value());
  }
  // Both maps are copied and sorted on every comparison, at every level of nesting.
  std::sort(entries.begin(), entries.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  return entries;
}

int compareMaps(const QVariantMap& a, const QVariantMap& b) {
  const auto left = inUtf8Order(a);
  const auto right = inUtf8Order(b);
  const std::size_t shared = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < shared; ++i) {
    // A key difference decides before any value is compared: {a: 2} comes before {b: 1}.
    if (const int order = threeWay(left[i].first, right[i].first)) return order;
    if (const int order = ValueOrder::compare(left[i].second, right[i].second)) return order;
  }
  // On an equal prefix the map with fewer entries comes first: {a: 1} before {a: 1, b: 0}.
  return threeWay(left.size(), right.size());
}

}  // namespace

int ValueOrder::compare(const QVariant& a, const QVariant& b) {
  const Rank rank = rankOf(a);
  // true against 0 gives -1 because booleans rank before numbers, whatever their values.
  if (const int order = threeWay(int(rank), int(rankOf(b)))) return order;
  switch (rank) {
    case Rank::Boolean:
      return threeWay(a.toBool(), b.toBool());
    case Rank::Number:
      return compareNumbers(a, b);
    case Rank::Time:
      return threeWay(a.value<Timestamp>(), b.value<Timestamp>());
    case Rank::Text:
      return compareText(a.toString(), b.toString());
    case Rank::List:
      return compareLists(a.toList(), b.toList());
    case Rank::Map:
      return compareMaps(a.toMap(), b.toMap());
    // Two nulls are equal, and so are any two values ranked Other.
    case Rank::Null:
    case Rank::Other:
      return 0;
  }
  return 0;
}

}  // namespace corvane::platform
