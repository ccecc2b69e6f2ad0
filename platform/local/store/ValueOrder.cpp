/*
 * Orders any two QVariants by a fixed rank of kinds, then by value within the kind. Nulls come
 * first, then booleans, numbers, timestamps, text, lists and maps, and every other type comes
 * last. compare is the entry point, and the list and map helpers call back into it for each
 * element, so nested values follow the same rules at every depth.
 */
#include "ValueOrder.h"

#include <QVariantList>
#include <QVariantMap>

#include "platform/Value.h"

namespace corvane::platform::local {

namespace {

// The order of declaration is the order between kinds, since compare turns each rank into its int.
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

// Timestamp is tested first because, as a custom type, the switch would rank it as Other; a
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

int compareNumbers(const QVariant& a, const QVariant& b) {
  // Two integers are compared as qint64. 2 against 2.5 goes through widen, giving 2.0 against 2.5
  // and so -1.
  if (isIntegral(a) && isIntegral(b)) return threeWay(a.toLongLong(), b.toLongLong());
  // long double holds every qint64 exactly, so mixed comparisons lose nothing.
  const auto widen = [](const QVariant& v) {
    return isIntegral(v) ? static_cast<long double>(v.toLongLong())
                         : static_cast<long double>(v.toDouble());
  };
  return threeWay(widen(a), widen(b));
}

// The first unequal element decides, else the shorter list comes first: [1, 2] < [1, 2, 0] and [1,
// 3] > [1, 2, 9].
int compareLists(const QVariantList& a, const QVariantList& b) {
  const qsizetype shared = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < shared; ++i) {
    if (const int order = ValueOrder::compare(a.at(i), b.at(i))) return order;
  }
  return threeWay(a.size(), b.size());
}

int compareMaps(const QVariantMap& a, const QVariantMap& b) {
  auto left = a.cbegin();
  auto right = b.cbegin();
  // Walks both maps in QVariantMap's own key order and pairs the i-th entries. A key difference
  // decides before any value is looked at, and on an equal prefix the map with fewer entries comes
  // first.
  for (; left != a.cend() && right != b.cend(); ++left, ++right) {
    if (const int order = threeWay(left.key().toUtf8(), right.key().toUtf8())) return order;
    if (const int order = ValueOrder::compare(left.value(), right.value())) return order;
  }
  return threeWay(a.size(), b.size());
}

}  // namespace

int ValueOrder::compare(const QVariant& a, const QVariant& b) {
  const Rank rank = rankOf(a);
  // A difference in kind settles it: true against 0 gives -1, because booleans rank before
  // numbers.
  if (const int order = threeWay(int(rank), int(rankOf(b)))) return order;
  switch (rank) {
    case Rank::Boolean:
      return threeWay(a.toBool(), b.toBool());
    case Rank::Number:
      return compareNumbers(a, b);
    case Rank::Time:
      return threeWay(a.value<Timestamp>(), b.value<Timestamp>());
    case Rank::Text:
      return threeWay(a.toString().toUtf8(), b.toString().toUtf8());
    case Rank::List:
      return compareLists(a.toList(), b.toList());
    case Rank::Map:
      return compareMaps(a.toMap(), b.toMap());
    // Two nulls are equal, and so are any two values ranked Other, whatever they hold.
    case Rank::Null:
    case Rank::Other:
      return 0;
  }
  return 0;
}

}  // namespace corvane::platform::local
