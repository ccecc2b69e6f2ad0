/*
 * Builds the two maps a payment is written with. asAdded keeps the sheet's texts as trimmed
 * strings, turns an unchosen type or method into null, and fills the period keys only for a
 * "periode" entry. asModified converts the dialog's amount and year to numbers and passes the
 * other texts on untouched.
 */
#include "records/PaymentRecord.h"

#include "records/Amount.h"
#include "records/RecordNames.h"

namespace corvane::app {

namespace {

const QString kPeriode = QStringLiteral("periode");

QVariant chosen(const QString& value) {
  const QString trimmed = value.trimmed();
  return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

QVariant timestamp(const platform::Timestamp& moment) { return QVariant::fromValue(moment); }

}  // namespace

QVariantMap PaymentRecord::asAdded(const PaymentEntry& entry, const QString& userId,
                                   const platform::Timestamp& createdAt) {
  // The type is compared after trimming, so " periode " also counts as a period.
  const bool period = entry.type.trimmed() == kPeriode;
  const auto forPeriod = [period](const QString& value) {
    // For any other type forPeriod returns null whatever the value, so the four period keys exist
    // but are empty.
    return period ? chosen(value) : QVariant();
  };
  // The period start reuses annee and mois, so for a period the start is stored both under
  // annee/mois and under anneeDebut/moisDebut.
  return {{keys::kAnnee, entry.annee.trimmed()},
          {keys::kAnneeDebut, forPeriod(entry.annee)},
          {keys::kAnneeFin, forPeriod(entry.anneeFin)},
          {keys::kAppartementId, entry.appartementId},
          {keys::kCreatedAt, timestamp(createdAt)},
          {keys::kMethode, chosen(entry.methode)},
          {keys::kMois, entry.mois.trimmed()},
          {keys::kMoisDebut, forPeriod(entry.mois)},
          {keys::kMoisFin, forPeriod(entry.moisFin)},
          {keys::kMontant, entry.montant.trimmed()},
          {keys::kType, chosen(entry.type)},
          {keys::kUserId, userId}};
}

QVariantMap PaymentRecord::asModified(const PaymentEdit& edit, int currentYear,
                                      const platform::Timestamp& updatedAt) {
  bool yearParsed = false;
  // toLongLong fails on "", on letters and on values past qint64, and each of these falls back to
  // currentYear. For example, " 2024 " gives 2024 and "24a" gives currentYear.
  const qint64 year = edit.annee.trimmed().toLongLong(&yearParsed);
  // Amount::parseOrZero accepts only a point as decimal separator, so "12,50" is stored as 0.
  return {{keys::kMontant, Amount::parseOrZero(edit.montant)},
          {keys::kMois, edit.mois},
          {keys::kAnnee, yearParsed ? year : qint64{currentYear}},
          {keys::kMethode, edit.methode},
          {keys::kType, edit.type},
          {keys::kUpdatedAt, timestamp(updatedAt)}};
}

}  // namespace corvane::app
