#pragma once
// Records as the screens hold them: the stored map plus the document id under "id".

#include <QList>
#include <QVariantMap>

#include "platform/DocumentDatabase.h"

namespace corvane::app {

class LoadedRecords {
 public:
  LoadedRecords() = delete;

  // The stored map with "id" set to the document id (after the stored keys, so it wins).
  static QVariantMap withId(const platform::DocumentSnapshot& document);
  // Every document of a query result, in the order the result holds them.
  static QList<QVariantMap> fromQuery(const platform::QuerySnapshot& result);
};

}  // namespace corvane::app
