/*
 * Checks data against the cloud database's limits before it is stored, and throws CloudError with
 * the invalid-argument code at the first breach. checkShape walks a value recursively for three
 * rules: nesting depth, an array directly inside an array, and a server timestamp inside an array.
 * valueSize and mapSize add up a document's size from utf8Size and textSize, and textSize also
 * refuses a text that is too long. checkSize adds a fixed charge for the collection and id.
 * checkName uses isWellFormed to refuse names that UTF-8 cannot carry unchanged.
 */
#include "DocumentLimits.h"

#include <QVariantList>

#include "platform/CloudError.h"
#include "platform/Value.h"

namespace corvane::platform::local {

namespace {

[[noreturn]] void refuse(const QString& message) {
  throw CloudError(codes::kInvalidArgument, message);
}

bool isMap(const QVariant& value) { return value.metaType().id() == QMetaType::QVariantMap; }
bool isList(const QVariant& value) {
  return value.metaType().id() == QMetaType::QVariantList ||
         value.metaType().id() == QMetaType::QStringList;
}

// Stops at the first level past the limit, so that no depth of input can exhaust the stack.
// `inList`: some container around the value is a list; `directlyInList`: its own container is.
void checkShape(const QVariant& value, int nesting, bool inList, bool directlyInList) {
  // This runs before the container test, and `inList` is passed down through maps. So a server
  // timestamp in a map that sits inside a list is refused as well.
  if (isServerTimestamp(value) && inList) {
    refuse(QStringLiteral("A server timestamp cannot be written inside an array"));
  }
  const bool map = isMap(value);
  const bool list = isList(value);
  if (!map && !list) return;
  // A top-level container has nesting 0, so 20 nested containers pass and a 21st, at nesting 20,
  // is refused. Plain values below the last container are never counted, because they return
  // before this test.
  if (nesting >= DocumentLimits::kMaxNesting) {
    refuse(QStringLiteral("A value cannot nest maps and arrays more than %1 levels deep")
               .arg(DocumentLimits::kMaxNesting));
  }
  // A list inside a map inside a list passes, because the map's loop resets `directlyInList` to
  // false.
  if (list && directlyInList) refuse(QStringLiteral("An array cannot directly contain an array"));
  if (map) {
    const QVariantMap entries = value.toMap();
    for (const QVariant& entry : entries) checkShape(entry, nesting + 1, inList, false);
  } else {
    const QVariantList elements = value.toList();
    for (const QVariant& element : elements) checkShape(element, nesting + 1, true, true);
  }
}

// What toUtf8() would count, without making the copy (a lone surrogate becomes one '?').
qint64 utf8Size(QStringView text) {
  // Starts at one byte per UTF-16 unit and adds the extra bytes. "é" (U+00E9) gives 1 + 1 = 2, "€"
  // (U+20AC) gives 1 + 2 = 3, and a surrogate pair gives 2 + 2 = 4.
  qint64 bytes = text.size();
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) continue;
    if (c < 0x800) {
      bytes += 1;
    } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
               QChar::isLowSurrogate(text[i + 1].unicode())) {
      bytes += 2;  // four bytes for the two units
      ++i;
    } else if (!QChar::isSurrogate(c)) {
      bytes += 2;
    }
  }
  return bytes;
}

qint64 textSize(const QString& text) {
  const qint64 bytes = utf8Size(text);
  if (bytes > DocumentLimits::kMaxTextBytes) {
    refuse(QStringLiteral("A text value cannot be longer than %1 bytes")
               .arg(DocumentLimits::kMaxTextBytes));
  }
  return bytes + 1;
}

qint64 valueSize(const QVariant& value);

qint64 mapSize(const QVariantMap& map) {
  qint64 size = 0;
  for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
    size += utf8Size(entry.key()) + 1 + valueSize(entry.value());
  }
  return size;
}

// The cloud's count: 8 bytes for numbers and timestamps, 1 for null and booleans, text in
// UTF-8 plus 1, containers the sum of their parts.
qint64 valueSize(const QVariant& value) {
  if (isMap(value)) return mapSize(value.toMap());
  if (isList(value)) {
    qint64 size = 0;
    const QVariantList elements = value.toList();
    for (const QVariant& element : elements) size += valueSize(element);
    return size;
  }
  switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::Bool:
      return 1;
    case QMetaType::QString:
      return textSize(value.toString());
    default:
      return 8;
  }
}

}  // namespace

void DocumentLimits::checkWritten(const QVariantMap& data) {
  // Only the values are walked here; key names are not checked by this method.
  for (const QVariant& value : data) checkShape(value, 0, false, false);
}

void DocumentLimits::checkQueryValue(const QVariant& value) { checkShape(value, 0, false, false); }

void DocumentLimits::checkSize(const QString& collection, const QString& id,
                               const QVariantMap& document) {
  // For collection "users" and id "a1" the name costs 5 + 1 + 2 + 1 + 16 = 25. With the document
  // {"name": "Bo"} (key 4 + 1, text 2 + 1) the total is 25 + 8 + 32 = 65.
  const qint64 nameSize = utf8Size(collection) + 1 + utf8Size(id) + 1 + 16;
  const qint64 size = nameSize + mapSize(document) + 32;
  if (size > kMaxDocumentBytes) {
    refuse(QStringLiteral("A document cannot be larger than %1 bytes (this one: %2)")
               .arg(kMaxDocumentBytes)
               .arg(size));
  }
}

void DocumentLimits::checkName(const QString& name, const QString& what) {
  if (name.contains(QChar(u'\0')) || !isWellFormed(name)) {
    refuse(QStringLiteral("%1 holds a NUL or a lone surrogate").arg(what));
  }
}

bool DocumentLimits::isWellFormed(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A high surrogate followed by a low one is a pair, and both units are skipped; any other
    // surrogate is lone.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ++i;
    } else if (c.isSurrogate()) {
      return false;
    }
  }
  return true;
}

}  // namespace corvane::platform::local
