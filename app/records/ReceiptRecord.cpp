/*
 * Assembles a receipt from a payment entry plus a ReceiptSource: the payment's own fields, a
 * derived period label, an apartment label, two timestamps and the managing agent's three details.
 * refreshed() produces those details on their own, and asAdded merges them in last.
 */
#include "records/ReceiptRecord.h"

#include "records/RecordNames.h"

namespace corvane::app {

namespace {

QString orDefault(const QString& chosen, const QString& fallback) {
  const QString trimmed = chosen.trimmed();
  // A blank or whitespace-only choice gives the fallback; otherwise the choice is returned
  // trimmed.
  return trimmed.isEmpty() ? fallback : trimmed;
}

}  // namespace

QString ReceiptRecord::receiptNumber(const platform::Timestamp& moment) {
  // For example, a moment one second after the epoch gives "1000". Two moments within the same
  // millisecond give the same number.
  return QString::number(moment.toMSecsSinceEpoch());
}

QString ReceiptRecord::periode(const PaymentEntry& entry) {
  const QString start = entry.mois.trimmed() + QLatin1Char('/') + entry.annee.trimmed();
  // Any type other than "periode" after trimming, the empty type included, yields the start alone.
  if (entry.type.trimmed() != QLatin1String("periode")) return start;
  return start + QStringLiteral(" - ") + entry.moisFin.trimmed() + QLatin1Char('/') +
         entry.anneeFin.trimmed();
}

QString ReceiptRecord::appartementInfo(const QVariantMap& apartment) {
  const QVariant numero = apartment.value(keys::kNumero);
  // numero counts as missing both when the key is absent (an invalid QVariant) and when it is
  // stored as null.
  QString info =
      QStringLiteral("Appartement ") +
      (numero.isValid() && !numero.isNull() ? platform::textForm(numero) : QStringLiteral("N/A"));
  const QString owner = platform::textForm(apartment.value(keys::kProprietaire));
  // An owner whose text form is empty adds no " - " separator.
  if (!owner.isEmpty()) info += QStringLiteral(" - ") + owner;
  return info;
}

QVariantMap ReceiptRecord::asAdded(const PaymentEntry& entry, const QString& userId,
                                   const ReceiptSource& source) {
  // The details are computed before the map is built and are inserted into it afterwards.
  const QVariantMap details = refreshed(source.syndicSettings);
  QVariantMap receipt{{keys::kReceiptNumber, source.receiptNumber},
                      {keys::kPaymentId, source.paymentId},
                      {keys::kAppartementId, entry.appartementId},
                      {keys::kUserId, userId},
                      {keys::kMontant, entry.montant.trimmed()},
                      {keys::kMethode, orDefault(entry.methode, QStringLiteral("Non spécifié"))},
                      {keys::kPeriode, periode(entry)},
                      {keys::kType, orDefault(entry.type, QStringLiteral("Paiement"))},
                      {keys::kAppartementInfo, appartementInfo(source.apartment)},
                      {keys::kDateCreation, QVariant::fromValue(source.dateCreation)},
                      {keys::kCreatedAt, QVariant::fromValue(source.createdAt)}};
  // None of the three detail keys is among the eleven above, so this merge adds them without
  // overwriting anything.
  receipt.insert(details);
  return receipt;
}

QVariantMap ReceiptRecord::refreshed(const QVariantMap& syndicSettings) {
  QVariantMap details;
  // All three keys are written whatever the settings hold, including keys the settings do not
  // contain.
  for (const QString& key : {keys::kSyndicName, keys::kSyndicAddress, keys::kSyndicCity}) {
    details.insert(key, platform::textForm(syndicSettings.value(key)));
  }
  return details;
}

}  // namespace corvane::app
