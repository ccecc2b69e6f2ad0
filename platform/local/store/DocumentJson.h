#pragma once
// The stored form of documents: JSON text that keeps every value's type. Integers are written
// without a decimal point and doubles always with one (or an exponent), so SQLite's JSON
// functions see integer and real apart; a Timestamp is an object {"__timestamp__":[s,ns]} and
// NaN or an infinity an object {"__double__":"NaN"}, which no document can hold itself because
// keys of the form __name__ are reserved. Values are kept as the cloud service keeps them:
// timestamps to the microsecond, -0.0 as 0.0.
// Thread-safe (no state).

#include <QByteArray>
#include <QByteArrayView>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace corvane::platform::local {

class DocumentJson {
 public:
  // Throws CloudError("invalid-argument") for an unsupported value type, a reserved or empty
  // key, a key with a NUL, text with a lone surrogate, or a server-timestamp marker (it must be
  // resolved before).
  static QByteArray encode(const QVariantMap& document);
  static QByteArray encodeValue(const QVariant& value);

  // What decode(encode(document)) gives, for a document that encode() accepts, without making
  // the text: integers as qint64, -0.0 as 0.0, timestamps to the microsecond, string lists as
  // lists. Whatever is already in that form stays shared.
  static QVariantMap asStored(const QVariantMap& document);

  // Throws CloudError("internal") when the text is not a stored document.
  static QVariantMap decode(QByteArrayView json);

  // The text held by one top-level key (none when missing or not text), read without decoding
  // the rest, so that it works on a document too deep to decode; throws CloudError("internal")
  // when the text before it is damaged.
  static std::optional<QString> topLevelText(QByteArrayView json, const QString& key);

  // Keys of the form __name__ are kept for the store's own markers.
  static bool isReservedKey(const QString& key);
};

}  // namespace corvane::platform::local
