/*
 * Pure functions over payment maps that need no window. The sort builds one key per payment,
 * stable-sorts the keys, then rebuilds the list from the positions they hold. The search texts,
 * the apartment line and the receipt data read each field by its text form and find apartments
 * through the lookup passed in. `receiptData` uses `periodText`, so a PDF prints its period by the
 * same rules as that function.
 */
#include "desktop_ui/payments/PaymentList.h"

#include <algorithm>
#include <vector>

#include "platform/Value.h"
#include "records/RecordNames.h"
#include "records/RecordText.h"

namespace corvane::app {

namespace {

// The groups of the list's order, first to last.
enum class DateKind { Timestamp, Other, Missing };

// `kind` picks the group by the enum's order. `timestamp` matters only for `Timestamp`. `position`
// is the payment's index in the input list.
struct SortKey {
  DateKind kind;
  platform::Timestamp timestamp;
  qsizetype position;
};

SortKey sortKeyOf(const QVariantMap& payment, qsizetype position) {
  // Decided by `RecordText::has`, so a payment counts as Missing exactly when that check fails for
  // `createdAt`.
  if (!RecordText::has(payment, keys::kCreatedAt)) return {DateKind::Missing, {}, position};
  const QVariant createdAt = payment.value(keys::kCreatedAt);
  if (!platform::isTimestamp(createdAt)) return {DateKind::Other, {}, position};
  return {DateKind::Timestamp, createdAt.value<platform::Timestamp>(), position};
}

bool comesBefore(const SortKey& a, const SortKey& b) {
  // Different groups follow the enum's order: for example Other before Missing.
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.kind == DateKind::Timestamp && a.timestamp != b.timestamp) {
    // Later first: timestamps 20 and 10 put the 20 first.
    return a.timestamp > b.timestamp;
  }
  // Everything else is equal, and `stable_sort` keeps such payments in their input order.
  return false;
}

}  // namespace

void PaymentList::sortNewestFirst(QList<QVariantMap>& payments) {
  std::vector<SortKey> order;
  order.reserve(payments.size());
  // Each key is worked out once, before sorting, rather than inside every comparison.
  for (qsizetype i = 0; i < payments.size(); ++i) order.push_back(sortKeyOf(payments.at(i), i));
  std::stable_sort(order.begin(), order.end(), comesBefore);
  QList<QVariantMap> sorted;
  sorted.reserve(payments.size());
  for (const SortKey& key : order) sorted.append(payments.at(key.position));
  // The input list stays untouched until this single assignment.
  payments = std::move(sorted);
}

QStringList PaymentList::searchedTexts(const QVariantMap& payment,
                                       const ApartmentLookup& apartments) {
  QStringList texts;
  texts.reserve(5);
  // Four payment texts; the reserved fifth slot is for the apartment number.
  for (const QString& key : {keys::kMontant, keys::kMethode, keys::kMois, keys::kAnnee}) {
    texts.append(platform::textForm(payment.value(key)));
  }
  const QVariantMap* apartment = apartments.find(payment.value(keys::kAppartementId));
  // When the lookup has no such apartment, the list holds only the four payment texts.
  if (apartment) texts.append(platform::textForm(apartment->value(keys::kNumero)));
  return texts;
}

QString PaymentList::apartmentInfo(const ApartmentLookup& apartments, const QVariant& apartmentId) {
  const QVariantMap* apartment = apartments.find(apartmentId);
  if (!apartment) return QStringLiteral("Appartement N/A");
  return QStringLiteral("Apt ") + platform::textForm(apartment->value(keys::kNumero)) +
         QStringLiteral(" - Étage ") + platform::textForm(apartment->value(keys::kEtage));
}

QString PaymentList::periodText(const QVariantMap& payment) {
  const QString annee = RecordText::orFallback(payment, keys::kAnnee, QStringLiteral("N/A"));
  // The type must be exactly "periode" (case-sensitive), and both months must be present. For
  // example, moisDebut 1 and moisFin 3 with no anneeDebut and annee 2024 give "1/2024 - 3/2024".
  const bool period = platform::textForm(payment.value(keys::kType)) == QStringLiteral("periode") &&
                      RecordText::has(payment, keys::kMoisDebut) &&
                      RecordText::has(payment, keys::kMoisFin);
  if (!period) {
    // For example, mois 5 with no annee gives "5/N/A".
    return RecordText::orFallback(payment, keys::kMois, QStringLiteral("N/A")) + '/' + annee;
  }
  return platform::textForm(payment.value(keys::kMoisDebut)) + '/' +
         RecordText::orFallback(payment, keys::kAnneeDebut, annee) + QStringLiteral(" - ") +
         platform::textForm(payment.value(keys::kMoisFin)) + '/' +
         RecordText::orFallback(payment, keys::kAnneeFin, annee);
}

QVariantMap PaymentList::receiptData(const QVariantMap& payment) {
  return {
      {keys::kReceiptNumber, platform::textForm(payment.value(keys::kId))},
      {keys::kMontant, RecordText::orFallback(payment, keys::kMontant, QStringLiteral("0"))},
      {keys::kMethode,
       RecordText::orFallback(payment, keys::kMethode, QStringLiteral("Non spécifié"))},
      {keys::kPeriode, periodText(payment)},
      {keys::kType, RecordText::orFallback(payment, keys::kType, QStringLiteral("Paiement"))},
  };
}

}  // namespace corvane::app
