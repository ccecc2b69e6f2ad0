#pragma once
// Record values in the document database's JSON form ("stringValue", "mapValue", …) and back.
// Integers travel as decimal text, non-finite doubles as "NaN", "Infinity" and "-Infinity",
// timestamps as RFC 3339 text in UTC; null reads back as an invalid QVariant.

#include <QJsonObject>
#include <QVariant>
#include <QVariantMap>

#include "platform/Value.h"

namespace corvane::platform::cloud::firestore {

// Throws CloudError "invalid-argument" for a type that cannot be stored (a server timestamp
// included: the writes turn those into transforms before encoding).
QJsonObject encodeValue(const QVariant& value);
QJsonObject encodeFields(const QVariantMap& map);

QVariant decodeValue(const QJsonObject& value);
QVariantMap decodeFields(const QJsonObject& fields);

QString timestampText(const Timestamp& time);
Timestamp parseTimestamp(const QString& text);

}  // namespace corvane::platform::cloud::firestore
