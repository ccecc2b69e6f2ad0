#include "records/LoadedRecords.h"

#include <qcoro/qcorofuture.h>

#include "platform/CloudError.h"
#include "records/RecordNames.h"

namespace corvane::app {

QVariantMap LoadedRecords::withId(platform::DocumentSnapshot document) {
  QVariantMap record = std::move(document.data);
  record.insert(keys::kId, document.id);
  return record;
}

QList<QVariantMap> LoadedRecords::fromQuery(platform::QuerySnapshot result) {
  QList<QVariantMap> records;
  records.reserve(result.documents.size());
  for (platform::DocumentSnapshot& document : result.documents) {
    records.append(withId(std::move(document)));
  }
  return records;
}

QCoro::Task<QList<QVariantMap>> LoadedRecords::awaitQuery(QFuture<platform::QuerySnapshot> query) {
  // Awaited as a future without a value, which rethrows a failure and leaves the result where
  // it can be taken.
  const QFuture<void> finished(query);
  co_await finished;
  if (query.resultCount() == 0) {
    throw platform::CloudError(platform::codes::kCancelled,
                               QStringLiteral("The query ended without a result"));
  }
  co_return fromQuery(query.takeResult());
}

}  // namespace corvane::app
