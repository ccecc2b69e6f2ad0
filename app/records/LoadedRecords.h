#pragma once
// Records as the screens hold them: the stored map plus the document id under "id".

#include <qcoro/qcorotask.h>
#include <QFuture>
#include <QList>
#include <QVariantMap>

#include "platform/DocumentDatabase.h"

namespace corvane::app {

class LoadedRecords {
 public:
  LoadedRecords() = delete;

  // The stored map with "id" set to the document id (after the stored keys, so it wins). A
  // document passed as an rvalue gives up its map, which is then not copied to add the id.
  static QVariantMap withId(platform::DocumentSnapshot document);
  // Every document of a query result, in the order the result holds them.
  static QList<QVariantMap> fromQuery(platform::QuerySnapshot result);
  // Awaits a query and takes its result out of the future rather than copying it, so that the
  // records are the documents' only owners: a large result is neither copied nor freed twice.
  // Throws what the query failed with. Await it on the thread that started the query.
  static QCoro::Task<QList<QVariantMap>> awaitQuery(QFuture<platform::QuerySnapshot> query);
};

}  // namespace corvane::app
