#include "desktop_comptabilite/ledger/AccountingRecord.h"

#include <stdexcept>

#include "platform/Value.h"

namespace corvane::app {

namespace {

const QString kDefaultReportCategory = QStringLiteral("defaultReportCategory");
const QString kLastUpdated = QStringLiteral("lastUpdated");
const QString kUserId = QStringLiteral("userId");

// Only a stored QString passes; a number that could be converted to text is still rejected.
bool isText(const QVariant& value) { return value.metaType().id() == QMetaType::QString; }

// A missing key gives an invalid QVariant, and a stored null counts as absent too.
bool isAbsent(const QVariant& value) { return !value.isValid() || value.isNull(); }

[[noreturn]] void wrongKind(const QString& field, const char* expected) {
  throw std::invalid_argument(
      QStringLiteral("%1 is not %2").arg(field, QLatin1String(expected)).toStdString());
}

QVariantMap textMap(const QVariantMap& stored, const QString& field) {
  const QVariant value = stored.value(field);
  if (isAbsent(value)) return {};
  // The type must be exactly QVariantMap; any other kind throws.
  if (value.metaType().id() != QMetaType::QVariantMap) wrongKind(field, "a map of texts");
  const QVariantMap map = value.toMap();
  for (const QVariant& entry : map)
    if (!isText(entry)) wrongKind(field, "a map of texts");
  return map;
}

std::optional<QStringList> textList(const QVariantMap& stored, const QString& field) {
  const QVariant value = stored.value(field);
  // nullopt keeps a missing list apart from an empty one; the default lists rely on this to keep
  // the run's own defaults.
  if (isAbsent(value)) return std::nullopt;
  if (value.metaType().id() != QMetaType::QVariantList) wrongKind(field, "a list of texts");
  QStringList texts;
  for (const QVariant& entry : value.toList()) {
    if (!isText(entry)) wrongKind(field, "a list of texts");
    texts.append(entry.toString());
  }
  return texts;
}

}  // namespace

QVariantList AccountingRecord::storedList(const QStringList& texts) {
  QVariantList list;
  list.reserve(texts.size());
  // Each text becomes its own QVariant, so the list is stored as an array of texts.
  for (const QString& text : texts) list.append(text);
  return list;
}

QVariantMap AccountingRecord::toDocument(const QString& userId) const {
  QVariantMap document;
  document.insert(kMontantMap, montantMap);
  document.insert(kDescriptionMap, descriptionMap);
  document.insert(kCustomReport, storedList(customReportCategories));
  document.insert(kCustomCharges, storedList(customChargesCategories));
  // Written as a constant; fromDocument never reads it back.
  document.insert(kDefaultReportCategory, QStringLiteral("Report"));
  // An absent default list is written as an empty array.
  document.insert(kDefaultReport, storedList(defaultReportCategories.value_or(QStringList())));
  document.insert(kDefaultCharges, storedList(defaultChargesCategories.value_or(QStringList())));
  return changesDocument(std::move(document), userId);
}

QVariantMap AccountingRecord::changesDocument(QVariantMap changedFields, const QString& userId) {
  // Inserted last, so any lastUpdated or userId already in changedFields is overwritten.
  changedFields.insert(kLastUpdated, platform::serverTimestamp());
  changedFields.insert(kUserId, userId);
  return changedFields;
}

AccountingRecord AccountingRecord::fromDocument(const QVariantMap& stored) {
  AccountingRecord record;
  record.montantMap = textMap(stored, kMontantMap);
  record.descriptionMap = textMap(stored, kDescriptionMap);
  record.customReportCategories = textList(stored, kCustomReport).value_or(QStringList());
  record.customChargesCategories = textList(stored, kCustomCharges).value_or(QStringList());
  record.defaultReportCategories = textList(stored, kDefaultReport);
  record.defaultChargesCategories = textList(stored, kDefaultCharges);
  return record;
}

}  // namespace corvane::app
