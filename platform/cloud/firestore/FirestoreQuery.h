#pragma once
// A query of the application as the service's structured query: equality filters (null and NaN
// as the unary tests the service has for them) and at most one descending order.

#include <QJsonObject>

#include "platform/DocumentDatabase.h"

namespace corvane::platform::cloud::firestore {

QJsonObject structuredQuery(const Query& query);

}  // namespace corvane::platform::cloud::firestore
