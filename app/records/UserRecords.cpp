#include "records/UserRecords.h"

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
    QCoro::Task<QList<QVariantMap>> loading =
        LoadedRecords::awaitQuery(records.get(records.query().where(keys::kUserId, userId)));
    co_return co_await loading;
  } catch (const std::exception& error) {
    ConsoleLine::printError(failurePrefix, error);
  }
  co_return {};
}

}  // namespace corvane::app
