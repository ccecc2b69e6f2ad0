/*
 * Converts QVariant values to the document database's tagged JSON values and back. Each value is
 * an object with one key naming its kind. encodeValue chooses the kind from the metatype and
 * recurses through encodeList and encodeFields. decodeValue reads the first key as the kind and
 * recurses through decodeList and decodeFields. A type with no kind makes refuse() throw
 * CloudError invalid-argument, which ends the whole encoding.
 */
#include "firestore/FirestoreValue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>

#include <cmath>
#include <limits>

#include "platform/CloudError.h"

namespace corvane::platform::cloud::firestore {

namespace {

QJsonObject tagged(const char* kind, const QJsonValue& value) {
  return QJsonObject{{QLatin1String(kind), value}};
}

// Marked noreturn so that encodeValue's default case needs no return after it.
[[noreturn]] void refuse(const QMetaType& type) {
  throw CloudError(codes::kInvalidArgument,
                   QStringLiteral("Values of type %1 cannot be stored")
                       .arg(QString::fromLatin1(type.name() ? type.name() : "unknown")));
}

// JSON numbers have no NaN or infinities, so these travel as the strings jsonDouble reads back.
QJsonValue doubleJson(double number) {
  if (std::isnan(number)) return QStringLiteral("NaN");
  if (std::isinf(number))
    return number > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  return number;
}

double jsonDouble(const QJsonValue& value) {
  if (!value.isString()) return value.toDouble();
  const QString text = value.toString();
  if (text == QLatin1String("NaN")) return std::numeric_limits<double>::quiet_NaN();
  if (text == QLatin1String("Infinity")) return std::numeric_limits<double>::infinity();
  if (text == QLatin1String("-Infinity")) return -std::numeric_limits<double>::infinity();
  return text.toDouble();
}

QJsonObject encodeList(const QVariantList& list) {
  QJsonArray values;
  for (const QVariant& item : list) values.append(encodeValue(item));
  return tagged("arrayValue", QJsonObject{{QLatin1String("values"), values}});
}

QVariantList decodeList(const QJsonObject& array) {
  QVariantList list;
  for (const QJsonValue& item : array.value(QLatin1String("values")).toArray()) {
    list.append(decodeValue(item.toObject()));
  }
  return list;
}

}  // namespace

QString timestampText(const Timestamp& time) {
  // The fraction always has nine digits, padded on the left: 5 nanoseconds gives ".000000005"
  // before the "Z".
  const QDateTime utc = QDateTime::fromSecsSinceEpoch(time.seconds, QTimeZone::utc());
  return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) +
         QString::number(time.nanoseconds).rightJustified(9, QLatin1Char('0')) + QLatin1Char('Z');
}

Timestamp parseTimestamp(const QString& text) {
  // RFC 3339 in UTC, with from none to nine fractional digits.
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  const qsizetype zone = text.indexOf(QLatin1Char('Z'));
  // The seconds part runs up to the dot, or up to the "Z" when there is no fraction. It is parsed
  // with the "Z" put back on.
  const QString whole = text.left(dot >= 0 ? dot : zone);
  const QDateTime seconds =
      QDateTime::fromString(whole + QLatin1Char('Z'), QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
  qint32 nanoseconds = 0;
  if (dot >= 0) {
    // Short fractions are padded on the right, so ".12" becomes "120000000", which is 120000000
    // nanoseconds.
    nanoseconds = text.mid(dot + 1, zone - dot - 1).leftJustified(9, QLatin1Char('0')).toInt();
  }
  return Timestamp{seconds.toSecsSinceEpoch(), nanoseconds};
}

QJsonObject encodeValue(const QVariant& value) {
  const QMetaType type = value.metaType();
  // Timestamp is an application type with no fixed QMetaType id, so it is checked before the
  // switch.
  if (type == QMetaType::fromType<Timestamp>()) {
    return tagged("timestampValue", timestampText(value.value<Timestamp>()));
  }
  switch (type.id()) {
    // An invalid QVariant writes nullValue, and decodeValue reads nullValue back as an invalid
    // QVariant.
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      return tagged("nullValue", QJsonValue::Null);
    case QMetaType::Bool:
      return tagged("booleanValue", value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      // Every signed type, and the unsigned types narrower than 64 bits, fit in a qint64 and are
      // written as decimal text.
      return tagged("integerValue", QString::number(value.toLongLong()));
    case QMetaType::ULongLong:
      // A ULongLong above the qint64 maximum, such as 2^63, is refused, because decodeValue reads
      // integers back as qint64.
      if (value.toULongLong() > qulonglong(std::numeric_limits<qint64>::max())) refuse(type);
      return tagged("integerValue", QString::number(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
      return tagged("doubleValue", doubleJson(value.toDouble()));
    case QMetaType::QString:
      return tagged("stringValue", value.toString());
    case QMetaType::QVariantList:
    // A QStringList converts to a list of string variants, so its items encode as stringValue.
    case QMetaType::QStringList:
      return encodeList(value.toList());
    case QMetaType::QVariantMap:
      return tagged("mapValue",
                    QJsonObject{{QLatin1String("fields"), encodeFields(value.toMap())}});
    default:
      refuse(type);
  }
}

QJsonObject encodeFields(const QVariantMap& map) {
  QJsonObject fields;
  for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
    fields.insert(entry.key(), encodeValue(entry.value()));
  }
  return fields;
}

QVariant decodeValue(const QJsonObject& value) {
  // An empty object has no kind and reads as null.
  if (value.isEmpty()) return {};
  // Only the first key is read; a value object is expected to hold exactly one.
  const QString kind = value.constBegin().key();
  const QJsonValue content = value.constBegin().value();
  if (kind == QLatin1String("nullValue")) return {};
  if (kind == QLatin1String("booleanValue")) return content.toBool();
  if (kind == QLatin1String("integerValue")) {
    // Every integer comes back as qint64, whatever integer type was written. The text form is the
    // usual one; a plain JSON number is accepted as well.
    return QVariant::fromValue<qint64>(content.isString() ? content.toString().toLongLong()
                                                          : content.toInteger());
  }
  if (kind == QLatin1String("doubleValue")) return jsonDouble(content);
  if (kind == QLatin1String("stringValue")) return content.toString();
  if (kind == QLatin1String("timestampValue")) {
    return QVariant::fromValue(parseTimestamp(content.toString()));
  }
  if (kind == QLatin1String("arrayValue")) return decodeList(content.toObject());
  if (kind == QLatin1String("mapValue")) {
    return decodeFields(content.toObject().value(QLatin1String("fields")).toObject());
  }
  // Kinds the application never writes (references, geo points, bytes) read as their JSON.
  return content.toVariant();
}

QVariantMap decodeFields(const QJsonObject& fields) {
  QVariantMap map;
  for (auto field = fields.constBegin(); field != fields.constEnd(); ++field) {
    map.insert(field.key(), decodeValue(field.value().toObject()));
  }
  return map;
}

}  // namespace corvane::platform::cloud::firestore
