/*
 * Pure functions over receipt maps. The sort works out each receipt's date once, stable-sorts by
 * it and rebuilds the list by position. The card texts prefer what the receipt stores and fall
 * back to the loaded apartments. The agent-detail helpers share one key list, so the comparison
 * and the copy into regeneration data cover the same three keys.
 */
#include "desktop_ui/receipts/ReceiptList.h"

#include <algorithm>
#include <vector>

#include "records/ReceiptRecord.h"
#include "records/RecordDate.h"
#include "records/RecordNames.h"
#include "records/RecordText.h"

namespace corvane::app {

namespace {

// Shared by `syndicDetailsDiffer` and `regenerationData`, so both check and copy the same set of
// keys.
const QStringList& syndicKeys() {
  static const QStringList names{keys::kSyndicName, keys::kSyndicAddress, keys::kSyndicCity};
  return names;
}

// The record date as milliseconds since the epoch; a timestamp's without the detour through a
// local date, which costs more than the whole rest of the sort.
qint64 msecsOf(const QVariant& createdAt, const QDateTime& now) {
  if (platform::isTimestamp(createdAt)) {
    return createdAt.value<platform::Timestamp>().toMSecsSinceEpoch();
  }
  // Values that are not timestamps go through `RecordDate::parse` with the caller's `now`.
  return RecordDate::parse(createdAt, now).toMSecsSinceEpoch();
}

}  // namespace

void ReceiptList::sortNewestFirst(QList<QVariantMap>& receipts, const QDateTime& now) {
  struct Dated {
    qint64 msecs;
    qsizetype position;
  };
  std::vector<Dated> order;
  order.reserve(receipts.size());
  for (qsizetype i = 0; i < receipts.size(); ++i) {
    // For example, dates 300, 100 and 300 at positions 0, 1 and 2 sort as positions 0, 2, 1.
    order.push_back({msecsOf(receipts.at(i).value(keys::kCreatedAt), now), i});
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Dated& a, const Dated& b) { return a.msecs > b.msecs; });
  QList<QVariantMap> sorted;
  sorted.reserve(receipts.size());
  for (const Dated& dated : order) sorted.append(receipts.at(dated.position));
  receipts = std::move(sorted);
}

QStringList ReceiptList::searchedTexts(const QVariantMap& receipt) {
  QStringList texts;
  texts.reserve(5);
  for (const QString& key : {keys::kReceiptNumber, keys::kMontant, keys::kMethode, keys::kPeriode,
                             keys::kAppartementInfo}) {
    texts.append(platform::textForm(receipt.value(key)));
  }
  return texts;
}

QString ReceiptList::apartmentLine(const QVariantMap& receipt, const ApartmentLookup& apartments) {
  // A stored line wins even when the lookup holds newer apartment data.
  if (RecordText::has(receipt, keys::kAppartementInfo)) {
    return platform::textForm(receipt.value(keys::kAppartementInfo));
  }
  return ownerOf(apartments, receipt.value(keys::kAppartementId));
}

QString ReceiptList::ownerOf(const ApartmentLookup& apartments, const QVariant& apartmentId) {
  const QVariantMap* apartment = apartments.find(apartmentId);
  const QString owner =
      apartment ? RecordText::orFallback(*apartment, keys::kProprietaire, {}) : QString();
  return owner.isEmpty() ? QStringLiteral("Propriétaire N/A") : owner;
}

QString ReceiptList::dateText(const QVariantMap& receipt, const QDateTime& now) {
  // Day, month and four-digit year, each padded with zeros.
  return RecordDate::parse(receipt.value(keys::kCreatedAt), now)
      .toString(QStringLiteral("dd/MM/yyyy"));
}

bool ReceiptList::syndicDetailsDiffer(const QVariantMap& receipt, const QVariantMap& current) {
  // Stops at the first key that differs: names "A" and "B" give true; three matching keys give
  // false.
  return std::any_of(syndicKeys().begin(), syndicKeys().end(), [&](const QString& key) {
    return platform::textForm(receipt.value(key)) != platform::textForm(current.value(key));
  });
}

QVariantMap ReceiptList::regenerationData(const QVariantMap& receipt,
                                          const platform::Timestamp& now) {
  QVariantMap data{
      {keys::kReceiptNumber,
       RecordText::orFallback(receipt, keys::kReceiptNumber, ReceiptRecord::receiptNumber(now))},
      {keys::kMontant, RecordText::orFallback(receipt, keys::kMontant, QStringLiteral("0"))},
      {keys::kMethode,
       RecordText::orFallback(receipt, keys::kMethode, QStringLiteral("Non spécifié"))},
      {keys::kPeriode, RecordText::orFallback(receipt, keys::kPeriode, QStringLiteral("N/A"))},
      {keys::kType, RecordText::orFallback(receipt, keys::kType, QStringLiteral("Paiement"))},
  };
  for (const QString& key : syndicKeys()) {
    // Keys the receipt lacks are left out rather than inserted empty; present values are copied as
    // stored, not by their text form.
    if (receipt.contains(key)) data.insert(key, receipt.value(key));
  }
  return data;
}

}  // namespace corvane::app
