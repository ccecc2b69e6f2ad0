/*
 * Deletes the matches of one equality query: it builds the query from the given pairs, fetches the
 * snapshot once, then removes each returned document by its id, awaiting every removal before
 * starting the next.
 */
#include "desktop_ui/apartments/MatchingDocuments.h"

#include <qcoro/qcorofuture.h>

#include "services/AppServices.h"

namespace corvane::app {

QCoro::Task<> MatchingDocuments::deleteAll(QString collection,
                                           QList<QPair<QString, QVariant>> equalities) {
  const platform::CollectionReference documents = services().database->collection(collection);
  platform::Query query = documents.query();
  // An empty list leaves the query unfiltered.
  for (const auto& [key, value] : equalities) query = query.where(key, value);
  const QFuture<platform::QuerySnapshot> pending = documents.get(query);
  const platform::QuerySnapshot found = co_await pending;
  for (const platform::DocumentSnapshot& document : found.documents) {
    const QFuture<void> removed = documents.doc(document.id).remove();
    co_await removed;
  }
}

}  // namespace corvane::app
