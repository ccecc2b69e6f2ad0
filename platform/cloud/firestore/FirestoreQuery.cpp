/*
 * Turns an application Query into the service's structured-query JSON. The query names one
 * collection, adds an equality filter for each entry of query.equalities, and can add one
 * descending order. Each equality becomes an EQUAL field filter, except a null or NaN value, which
 * becomes a unary IS_NULL or IS_NAN test. Field names go through fieldPath, so keys that are not
 * plain identifiers are backquoted.
 */
#include "firestore/FirestoreQuery.h"

#include <QJsonArray>

#include <cmath>

#include "firestore/FirestoreValue.h"
#include "firestore/FirestoreWrite.h"

namespace corvane::platform::cloud::firestore {

namespace {

QJsonObject fieldReference(const QString& key) {
  return QJsonObject{{QLatin1String("fieldPath"), fieldPath({key})}};
}

bool isNull(const QVariant& value) {
  // An invalid QVariant counts as null, as in encodeValue, which writes both as nullValue.
  return !value.isValid() || value.metaType().id() == QMetaType::Nullptr;
}

bool isNaN(const QVariant& value) {
  const int type = value.metaType().id();
  // Only a double or float holding NaN matches; the text "NaN" stays an ordinary EQUAL on a
  // string.
  return (type == QMetaType::Double || type == QMetaType::Float) && std::isnan(value.toDouble());
}

QJsonObject equalityFilter(const QString& key, const QVariant& value) {
  // Null and NaN get a unary test with no "value" member, instead of an encoded value to compare
  // with.
  if (isNull(value) || isNaN(value)) {
    return QJsonObject{
        {QLatin1String("unaryFilter"),
         QJsonObject{{QLatin1String("field"), fieldReference(key)},
                     {QLatin1String("op"),
                      isNull(value) ? QLatin1String("IS_NULL") : QLatin1String("IS_NAN")}}}};
  }
  return QJsonObject{
      {QLatin1String("fieldFilter"), QJsonObject{{QLatin1String("field"), fieldReference(key)},
                                                 {QLatin1String("op"), QLatin1String("EQUAL")},
                                                 {QLatin1String("value"), encodeValue(value)}}}};
}

}  // namespace

QJsonObject structuredQuery(const Query& query) {
  QJsonObject structured{
      {QLatin1String("from"),
       QJsonArray{QJsonObject{{QLatin1String("collectionId"), query.collection}}}}};
  QJsonArray filters;
  for (const auto& [key, value] : query.equalities) filters.append(equalityFilter(key, value));
  // A single filter goes into "where" as it is. Two or more are joined under one AND composite
  // filter. With no equalities, "where" is left out and every document of the collection matches.
  if (filters.size() == 1) {
    structured.insert(QLatin1String("where"), filters.first());
  } else if (filters.size() > 1) {
    structured.insert(QLatin1String("where"),
                      QJsonObject{{QLatin1String("compositeFilter"),
                                   QJsonObject{{QLatin1String("op"), QLatin1String("AND")},
                                               {QLatin1String("filters"), filters}}}});
  }
  // At most one order, always descending, on a top-level key.
  if (query.descendingKey) {
    structured.insert(
        QLatin1String("orderBy"),
        QJsonArray{QJsonObject{{QLatin1String("field"), fieldReference(*query.descendingKey)},
                               {QLatin1String("direction"), QLatin1String("DESCENDING")}}});
  }
  // The body is wrapped under "structuredQuery", the form the request expects.
  return QJsonObject{{QLatin1String("structuredQuery"), structured}};
}

}  // namespace corvane::platform::cloud::firestore
