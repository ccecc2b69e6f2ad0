#pragma once
// The user's ledger document of the collection `accounting` (document id = the user id): every
// month of every year in one document, written whole with a merge after every change.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace corvane::app {

struct AccountingRecord {
  static inline const QString kCollection = QStringLiteral("accounting");

  QVariantMap montantMap;      // ledger key → amount text; month balance keys → balance text
  QVariantMap descriptionMap;  // ledger key → description text
  QStringList customReportCategories;
  QStringList customChargesCategories;
  // The run's default lists; absent in a stored document that lacks them.
  std::optional<QStringList> defaultReportCategories;
  std::optional<QStringList> defaultChargesCategories;

  // The nine stored fields, with a server timestamp for `lastUpdated`.
  QVariantMap toDocument(const QString& userId) const;

  // The fields a load reads (`defaultReportCategory`, `lastUpdated` and `userId` are not read).
  // A missing or null field is empty (or absent, for the default lists). A field holding values
  // of another kind throws std::invalid_argument naming the field.
  static AccountingRecord fromDocument(const QVariantMap& stored);
};

}  // namespace corvane::app
