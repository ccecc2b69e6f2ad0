#include "records/LoadedRecords.h"

#include "records/RecordNames.h"

namespace corvane::app {

QVariantMap LoadedRecords::withId(const platform::DocumentSnapshot& document) {
  QVariantMap record = document.data;
  record.insert(keys::kId, document.id);
  return record;
}

QList<QVariantMap> LoadedRecords::fromQuery(const platform::QuerySnapshot& result) {
  QList<QVariantMap> records;
  records.reserve(result.documents.size());
  for (const platform::DocumentSnapshot& document : result.documents) {
    records.append(withId(document));
  }
  return records;
}

}  // namespace corvane::app
