#pragma once
// The user's ledger document of the collection `accounting` (document id = the user id): every
// month of every year in one document, written whole with a merge when it is first made, then
// with a merge of only what each change altered.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace corvane::app {

struct AccountingRecord {
  static inline const QString kCollection = QStringLiteral("accounting");
  static inline const QString kMontantMap = QStringLiteral("montantMap");
  static inline const QString kDescriptionMap = QStringLiteral("descriptionMap");
  static inline const QString kCustomReport = QStringLiteral("customReportCategories");
  static inline const QString kCustomCharges = QStringLiteral("customChargesCategories");
  static inline const QString kDefaultReport = QStringLiteral("defaultReportCategories");
  static inline const QString kDefaultCharges = QStringLiteral("defaultChargesCategories");

  QVariantMap montantMap;      // ledger key → amount text; month balance keys → balance text
  QVariantMap descriptionMap;  // ledger key → description text
  QStringList customReportCategories;
  QStringList customChargesCategories;
  // The run's default lists; absent in a stored document that lacks them.
  std::optional<QStringList> defaultReportCategories;
  std::optional<QStringList> defaultChargesCategories;

  // The nine stored fields, with a server timestamp for `lastUpdated`.
  QVariantMap toDocument(const QString& userId) const;
  // `changedFields` (a map field holding only its changed entries) with `lastUpdated` and
  // `userId`: merged into the stored document, it leaves every other field and entry as stored.
  static QVariantMap changesDocument(QVariantMap changedFields, const QString& userId);
  // The text list as stored, an array of texts.
  static QVariantList storedList(const QStringList& texts);

  // The fields a load reads (`defaultReportCategory`, `lastUpdated` and `userId` are not read).
  // A missing or null field is empty (or absent, for the default lists). A field holding values
  // of another kind throws std::invalid_argument naming the field.
  static AccountingRecord fromDocument(const QVariantMap& stored);
};

}  // namespace corvane::app
