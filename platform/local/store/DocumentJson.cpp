#include "DocumentJson.h"

#include <QAnyStringView>
#include <QThreadStorage>
#include <QUtf8StringView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "DocumentLimits.h"
#include "platform/CloudError.h"
#include "platform/Value.h"

namespace corvane::platform::local {

namespace {

constexpr char kTimestampKey[] = "__timestamp__";
// NaN and the infinities, which JSON has no numbers for: {"__double__":"NaN"}.
constexpr char kDoubleKey[] = "__double__";
// How many distinct keys a worker thread keeps to share: those of a few kinds of records.
constexpr std::size_t kRememberedKeys = 64;
// Deeper nesting than this in a stored text is treated as damage, not recursed into.
constexpr int kMaxDecodeDepth = 256;
// Longer texts are not kept for sharing: they rarely repeat and would stay in memory.
constexpr qsizetype kRememberedTextBytes = 64;

// A key seen before on this thread, with the last text read under it.
struct RememberedKey {
  QByteArray utf8;
  QString text;
  QString lastText;
};

// This thread's keys. QThreadStorage rather than thread_local: MinGW's run-time frees a
// thread_local's storage before it runs the destructor, which then reads freed memory.
std::vector<RememberedKey>& rememberedKeys() {
  static QThreadStorage<std::vector<RememberedKey>> perThread;
  if (!perThread.hasLocalData()) {
    perThread.localData().reserve(kRememberedKeys);  // the entries handed out must not move
  }
  return perThread.localData();
}

[[noreturn]] void refuse(const QString& message) {
  throw CloudError(codes::kInvalidArgument, message);
}

// Printable ASCII without a quote or backslash: written as it is, and well-formed by itself.
bool isPlain(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    return c.unicode() >= 0x20 && c.unicode() < 0x80 && c != u'"' && c != u'\\';
  });
}

void writeString(QByteArray& out, const QString& text) {
  static const char hex[] = "0123456789abcdef";
  if (isPlain(text)) {
    const qsizetype start = out.size();
    out.resize(start + text.size() + 2);
    char* at = out.data() + start;
    *at++ = '"';
    for (const QChar c : text) *at++ = char(c.unicode());
    *at = '"';
    return;
  }
  if (!DocumentLimits::isWellFormed(text)) {
    refuse(QStringLiteral("Text with a lone surrogate cannot be stored"));
  }
  const QByteArray utf8 = text.toUtf8();
  out += '"';
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

void writeNonFinite(QByteArray& out, double number) {
  out += "{\"";
  out += kDoubleKey;
  out += "\":\"";
  out += std::isnan(number) ? "NaN" : (number > 0 ? "Infinity" : "-Infinity");
  out += "\"}";
}

void writeDouble(QByteArray& out, double number) {
  if (!std::isfinite(number)) return writeNonFinite(out, number);
  // The cloud service reads -0.0 back as 0.0.
  if (number == 0) number = 0.0;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  const QByteArray text(buffer, int(result.ptr - buffer));
  out += text;
  // A whole double must stay a double when read back.
  if (!text.contains('.') && !text.contains('e')) out += ".0";
}

void writeValue(QByteArray& out, const QVariant& value);

void writeKey(QByteArray& out, const QString& key) {
  if (key.isEmpty()) refuse(QStringLiteral("Empty keys cannot be stored"));
  if (!isPlain(key)) DocumentLimits::checkName(key, QStringLiteral("A key"));
  if (DocumentJson::isReservedKey(key)) refuse(QStringLiteral("The key %1 is reserved").arg(key));
  writeString(out, key);
  out += ':';
}

void writeMap(QByteArray& out, const QVariantMap& map) {
  out += '{';
  bool first = true;
  for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
    if (!first) out += ',';
    first = false;
    writeKey(out, entry.key());
    writeValue(out, entry.value());
  }
  out += '}';
}

void writeList(QByteArray& out, const QVariantList& list) {
  out += '[';
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (i > 0) out += ',';
    writeValue(out, list.at(i));
  }
  out += ']';
}

void writeTimestamp(QByteArray& out, const Timestamp& time) {
  if (time.nanoseconds < 0 || time.nanoseconds > 999'999'999) {
    refuse(QStringLiteral("A timestamp's nanoseconds must lie in 0..999999999"));
  }
  out += "{\"";
  out += kTimestampKey;
  out += "\":[";
  out += QByteArray::number(time.seconds);
  out += ',';
  // The cloud service keeps microseconds.
  out += QByteArray::number(time.nanoseconds - time.nanoseconds % 1000);
  out += "]}";
}

void writeValue(QByteArray& out, const QVariant& value) {
  const QMetaType type = value.metaType();
  if (type == QMetaType::fromType<Timestamp>())
    return writeTimestamp(out, value.value<Timestamp>());
  if (type == QMetaType::fromType<ServerTimestamp>()) {
    refuse(QStringLiteral("A server timestamp can only be written as a document value"));
  }
  switch (type.id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      out += "null";
      return;
    case QMetaType::Bool:
      out += value.toBool() ? "true" : "false";
      return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      out += QByteArray::number(value.toLongLong());
      return;
    case QMetaType::ULongLong: {
      const qulonglong number = value.toULongLong();
      if (number > qulonglong(std::numeric_limits<qint64>::max())) {
        refuse(QStringLiteral("Integers above 2^63-1 cannot be stored"));
      }
      out += QByteArray::number(number);
      return;
    }
    case QMetaType::Double:
    case QMetaType::Float:
      return writeDouble(out, value.toDouble());
    case QMetaType::QString:
      return writeString(out, value.toString());
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
      return writeList(out, value.toList());
    case QMetaType::QVariantMap:
      return writeMap(out, value.toMap());
    default:
      refuse(QStringLiteral("Values of type %1 cannot be stored")
                 .arg(QString::fromLatin1(type.name() ? type.name() : "unknown")));
  }
}

double restatedDouble(double number) {
  if (std::isnan(number)) return std::numeric_limits<double>::quiet_NaN();
  return number == 0 ? 0.0 : number;
}

// Sets `stored` to the value as decode() reads it back, when that differs from `value`.
bool restated(const QVariant& value, QVariant& stored);

bool restatedMap(const QVariantMap& map, QVariant& stored) {
  std::optional<QVariantMap> result;
  for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
    QVariant value;
    if (!restated(entry.value(), value)) continue;
    if (!result) result = map;
    result->insert(entry.key(), value);
  }
  if (result) stored = *result;
  return result.has_value();
}

bool restatedList(const QVariantList& list, QVariant& stored) {
  std::optional<QVariantList> result;
  for (qsizetype i = 0; i < list.size(); ++i) {
    QVariant value;
    if (!restated(list.at(i), value)) continue;
    if (!result) result = list;
    (*result)[i] = value;
  }
  if (result) stored = *result;
  return result.has_value();
}

bool restated(const QVariant& value, QVariant& stored) {
  const QMetaType type = value.metaType();
  if (type == QMetaType::fromType<Timestamp>()) {
    const Timestamp time = value.value<Timestamp>();
    if (time.nanoseconds % 1000 == 0) return false;
    stored =
        QVariant::fromValue(Timestamp{time.seconds, time.nanoseconds - time.nanoseconds % 1000});
    return true;
  }
  switch (type.id()) {
    case QMetaType::Nullptr:
      stored = QVariant();
      return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
      stored = QVariant::fromValue(value.toLongLong());
      return true;
    case QMetaType::ULongLong:
      stored = QVariant::fromValue(qint64(value.toULongLong()));
      return true;
    case QMetaType::Float:
      stored = restatedDouble(value.toDouble());
      return true;
    case QMetaType::Double: {
      const double number = value.toDouble();
      if (!std::isnan(number) && (number != 0 || !std::signbit(number))) return false;
      stored = restatedDouble(number);
      return true;
    }
    case QMetaType::QStringList:
      stored = QVariant(value.toList());
      return true;
    case QMetaType::QVariantList:
      return restatedList(value.toList(), stored);
    case QMetaType::QVariantMap:
      return restatedMap(value.toMap(), stored);
    default:
      return false;
  }
}

// Reads what writeValue writes (and any other well-formed JSON) straight into QVariants.
class Reader {
 public:
  explicit Reader(QByteArrayView json) : at_(json.data()), end_(json.data() + json.size()) {}

  // The text of one top-level key without reading the other values, at any depth.
  std::optional<QString> topLevelText(const QString& key) {
    expect('{');
    skipSpace();
    if (peek() == '}') return std::nullopt;
    for (;;) {
      skipSpace();
      if (peek() != '"') fail();
      const bool wanted = readString() == key;
      expect(':');
      skipSpace();
      if (wanted) return peek() == '"' ? std::optional(readString()) : std::nullopt;
      skipValue();
      skipSpace();
      if (peek() != ',') return std::nullopt;
      ++at_;
    }
  }

  QVariantMap document() {
    skipSpace();
    if (peek() != '{') fail();
    QVariant value = readValue(0);
    skipSpace();
    if (at_ != end_ || value.metaType().id() != QMetaType::QVariantMap) fail();
    return value.toMap();
  }

 private:
  [[noreturn]] static void fail() {
    throw CloudError(codes::kInternal, QStringLiteral("A stored document is damaged"));
  }

  char peek() const { return at_ < end_ ? *at_ : '\0'; }

  // Steps over one value without building it: nesting is counted, not recursed into.
  void skipValue() {
    int depth = 0;
    do {
      skipSpace();
      switch (peek()) {
        case '"':
          readString();
          break;
        case '{':
        case '[':
          ++depth;
          ++at_;
          break;
        case '}':
        case ']':
          --depth;
          ++at_;
          break;
        case ',':
        case ':':
          ++at_;  // between the members of a nested value
          break;
        case '\0':
          fail();
        default:
          skipWord();
      }
    } while (depth > 0);
  }

  // A number, true, false or null: stepped over whole, or the next key would be read from its
  // second character on.
  void skipWord() {
    const char* start = at_;
    while (at_ < end_ && !std::strchr(" \t\r\n,:{}[]\"", *at_)) ++at_;
    if (at_ == start) fail();
  }

  void skipSpace() {
    while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  void expect(char c) {
    skipSpace();
    if (peek() != c) fail();
    ++at_;
  }

  void expectWord(const char* word) {
    for (; *word; ++word, ++at_) {
      if (peek() != *word) fail();
    }
  }

  QVariant readValue(int depth) {
    if (depth > kMaxDecodeDepth) fail();
    skipSpace();
    switch (peek()) {
      case '{':
        return readObject(depth);
      case '[':
        return readArray(depth);
      case '"':
        return readString();
      case 't':
        expectWord("true");
        return true;
      case 'f':
        expectWord("false");
        return false;
      case 'n':
        expectWord("null");
        return {};
      default:
        return readNumber();
    }
  }

  // Built as the std::map inside a QVariantMap, which takes it over whole: keys and values are
  // moved into their nodes instead of copied.
  QVariant readObject(int depth) {
    ++at_;
    if (std::optional<QVariant> timestamp = readWrittenTimestamp()) return *timestamp;
    std::map<QString, QVariant> entries;
    skipSpace();
    if (peek() == '}') {
      ++at_;
      return QVariantMap();
    }
    for (;;) {
      skipSpace();
      if (peek() != '"') fail();
      RememberedKey* remembered = nullptr;
      QString key = readKey(remembered);
      expect(':');
      skipSpace();
      QVariant value = remembered && peek() == '"' ? QVariant(readRepeatedText(*remembered))
                                                   : readValue(depth + 1);
      // Stored keys come sorted, so the end is nearly always the right place.
      entries.insert_or_assign(entries.end(), std::move(key), std::move(value));
      skipSpace();
      if (peek() == ',') {
        ++at_;
        continue;
      }
      expect('}');
      break;
    }
    if (entries.size() == 1) {
      const auto& [key, value] = *entries.begin();
      if (key == QLatin1String(kTimestampKey)) return timestampOf(value);
      if (key == QLatin1String(kDoubleKey)) return nonFiniteOf(value);
    }
    return QVariantMap(std::move(entries));
  }

  // A timestamp exactly as writeTimestamp() spells it, read without the map and the list that
  // the general path would build for it: nearly every record holds one. Anything else is left
  // to the general path, the position untouched.
  std::optional<QVariant> readWrittenTimestamp() {
    constexpr std::string_view key = kTimestampKey;
    const std::string_view rest(at_, end_ - at_);
    if (rest.size() < key.size() + 4 || rest[0] != '"' || rest.substr(1, key.size()) != key ||
        rest.substr(1 + key.size(), 3) != "\":[") {
      return std::nullopt;
    }
    Timestamp time;
    const char* seconds = at_ + key.size() + 4;
    auto [afterSeconds, secondsError] = std::from_chars(seconds, end_, time.seconds);
    if (secondsError != std::errc() || afterSeconds == end_ || *afterSeconds != ',') {
      return std::nullopt;
    }
    auto [afterNanos, nanosError] = std::from_chars(afterSeconds + 1, end_, time.nanoseconds);
    if (nanosError != std::errc() || end_ - afterNanos < 2 || afterNanos[0] != ']' ||
        afterNanos[1] != '}') {
      return std::nullopt;
    }
    at_ = afterNanos + 2;
    return QVariant::fromValue(time);
  }

  static QVariant nonFiniteOf(const QVariant& marker) {
    const QString name = marker.toString();
    if (name == QLatin1String("NaN")) return std::numeric_limits<double>::quiet_NaN();
    if (name == QLatin1String("Infinity")) return std::numeric_limits<double>::infinity();
    if (name == QLatin1String("-Infinity")) return -std::numeric_limits<double>::infinity();
    fail();
  }

  static QVariant timestampOf(const QVariant& marker) {
    const QVariantList parts = marker.toList();
    if (parts.size() != 2) fail();
    return QVariant::fromValue(
        Timestamp{parts.at(0).toLongLong(), static_cast<qint32>(parts.at(1).toLongLong())});
  }

  QVariant readArray(int depth) {
    ++at_;
    QVariantList list;
    skipSpace();
    if (peek() == ']') {
      ++at_;
      return list;
    }
    for (;;) {
      list.append(readValue(depth + 1));
      skipSpace();
      if (peek() == ',') {
        ++at_;
        continue;
      }
      expect(']');
      break;
    }
    return list;
  }

  // Keys repeat from one document to the next: the same text is shared rather than made again.
  // `remembered` is set when the key is one of those kept.
  QString readKey(RememberedKey*& remembered) {
    const char* start = at_ + 1;
    const char* end = start;
    while (end < end_ && *end != '"' && *end != '\\') ++end;
    if (end >= end_ || *end != '"') return readString();
    const QByteArrayView utf8(start, end - start);
    std::vector<RememberedKey>& seen = rememberedKeys();
    for (RememberedKey& known : seen) {
      if (known.utf8 == utf8) {
        at_ = end + 1;
        remembered = &known;
        return known.text;
      }
    }
    QString text = readString();
    if (seen.size() < kRememberedKeys) {
      seen.push_back({utf8.toByteArray(), text, {}});
      remembered = &seen.back();
    }
    return text;
  }

  // A text under a remembered key: shared with the key's previous text when it is the same, as
  // the owner, the building or the year of a run of records are.
  QString readRepeatedText(RememberedKey& key) {
    const char* start = at_ + 1;
    const char* end = start;
    while (end < end_ && *end != '"' && *end != '\\') ++end;
    if (end >= end_ || *end != '"' || end - start > kRememberedTextBytes) return readString();
    const QUtf8StringView utf8(start, end - start);
    if (!key.lastText.isNull() && QAnyStringView::equal(key.lastText, utf8)) {
      at_ = end + 1;
      return key.lastText;
    }
    key.lastText = readString();
    return key.lastText;
  }

  QString readString() {
    ++at_;
    const char* start = at_;
    while (at_ < end_ && *at_ != '"' && *at_ != '\\') ++at_;
    if (at_ >= end_) fail();
    QString text = QString::fromUtf8(start, at_ - start);
    if (*at_ == '"') {
      ++at_;
      return text;
    }
    return text + readEscapedRest();
  }

  // The rest of a string from its first backslash on.
  QString readEscapedRest() {
    QByteArray utf8;
    for (;;) {
      if (at_ >= end_) fail();
      const char c = *at_++;
      if (c == '"') return QString::fromUtf8(utf8);
      if (c != '\\') {
        utf8 += c;
        continue;
      }
      if (at_ >= end_) fail();
      const char escaped = *at_++;
      switch (escaped) {
        case '"':
        case '\\':
        case '/':
          utf8 += escaped;
          break;
        case 'b':
          utf8 += '\b';
          break;
        case 'f':
          utf8 += '\f';
          break;
        case 'n':
          utf8 += '\n';
          break;
        case 'r':
          utf8 += '\r';
          break;
        case 't':
          utf8 += '\t';
          break;
        case 'u':
          utf8 += readUnicodeEscape();
          break;
        default:
          fail();
      }
    }
  }

  char16_t readHex4() {
    if (end_ - at_ < 4) fail();
    unsigned value = 0;
    const auto result = std::from_chars(at_, at_ + 4, value, 16);
    if (result.ptr != at_ + 4) fail();
    at_ += 4;
    return char16_t(value);
  }

  QByteArray readUnicodeEscape() {
    char16_t units[2] = {readHex4(), 0};
    qsizetype count = 1;
    if (QChar::isHighSurrogate(units[0]) && end_ - at_ >= 6 && at_[0] == '\\' && at_[1] == 'u') {
      at_ += 2;
      units[1] = readHex4();
      count = 2;
    }
    return QString(reinterpret_cast<const QChar*>(units), count).toUtf8();
  }

  QVariant readNumber() {
    const char* start = at_;
    bool isReal = false;
    while (at_ < end_) {
      const char c = *at_;
      if (c == '.' || c == 'e' || c == 'E') {
        isReal = true;
      } else if (!(c == '-' || c == '+' || (c >= '0' && c <= '9'))) {
        break;
      }
      ++at_;
    }
    if (start == at_) fail();
    if (!isReal) {
      qint64 integer = 0;
      const auto result = std::from_chars(start, at_, integer);
      if (result.ec == std::errc() && result.ptr == at_) return QVariant::fromValue(integer);
    }
    double real = 0;
    const auto result = std::from_chars(start, at_, real);
    if (result.ec != std::errc() || result.ptr != at_) fail();
    return real;
  }

  const char* at_;
  const char* end_;
};

}  // namespace

QByteArray DocumentJson::encode(const QVariantMap& document) {
  QByteArray out;
  out.reserve(256);
  writeMap(out, document);
  return out;
}

QByteArray DocumentJson::encodeValue(const QVariant& value) {
  QByteArray out;
  writeValue(out, value);
  return out;
}

QVariantMap DocumentJson::asStored(const QVariantMap& document) {
  QVariant stored;
  return restatedMap(document, stored) ? stored.toMap() : document;
}

QVariantMap DocumentJson::decode(QByteArrayView json) { return Reader(json).document(); }

std::optional<QString> DocumentJson::topLevelText(QByteArrayView json, const QString& key) {
  return Reader(json).topLevelText(key);
}

bool DocumentJson::isReservedKey(const QString& key) {
  return key.size() >= 4 && key.startsWith(QLatin1String("__")) &&
         key.endsWith(QLatin1String("__"));
}

}  // namespace corvane::platform::local
