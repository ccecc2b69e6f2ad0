/*
 * Reads one key of a record for display: has() treats a stored null like an absent key, and
 * orFallback() turns anything else into its text form.
 */
#include "records/RecordText.h"

#include "platform/Value.h"

namespace corvane::app {

bool RecordText::has(const QVariantMap& record, const QString& key) {
  const auto found = record.constFind(key);
  return found != record.constEnd() && !found->isNull();
}

QString RecordText::orFallback(const QVariantMap& record, const QString& key,
                               const QString& fallback) {
  return has(record, key) ? platform::textForm(record.value(key)) : fallback;
}

}  // namespace corvane::app
