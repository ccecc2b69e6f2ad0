#include "records/UserRecords.h"

#include <qcoro/qcorofuture.h>

#include "records/ConsoleLine.h"
#include "records/LoadedRecords.h"
#include "records/RecordNames.h"

namespace corvane::app {

QCoro::Task<QList<QVariantMap>> UserRecords::loadOrEmpty(
    std::shared_ptr<platform::DocumentDatabase> database, QString collection, QString userId,
    QString failurePrefix) {
  try {
    const platform::CollectionReference records = database->collection(collection);
    // Named rather than a temporary: g++ 12 destroys a temporary of a co_await expression twice.
    const QFuture<platform::QuerySnapshot> query =
        records.get(records.query().where(keys::kUserId, userId));
    co_return LoadedRecords::fromQuery(co_await query);
  } catch (const std::exception& error) {
    ConsoleLine::printError(failurePrefix, error);
  }
  co_return {};
}

}  // namespace corvane::app
