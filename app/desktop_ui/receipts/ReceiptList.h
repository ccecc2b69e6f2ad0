#pragma once
// What the receipts section does with its records, without a window: the order it lists them
// in, its search, the texts a receipt card shows, and what a PDF regeneration compares and
// prints.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "platform/Value.h"
#include "records/ApartmentLookup.h"

namespace corvane::app {

class ReceiptList {
 public:
  ReceiptList() = delete;

  // Latest record date of `createdAt` first; a receipt whose date cannot be read counts as
  // `now`. Each receipt's date is worked out once, all with the same `now`, so the order is
  // one ordering however long the sort takes. Equal dates keep the order they came in.
  static void sortNewestFirst(QList<QVariantMap>& receipts, const QDateTime& now);

  // What the search looks into: receiptNumber, montant, methode, periode and the stored
  // appartementInfo.
  static QStringList searchedTexts(const QVariantMap& receipt);

  // The card's apartment line: the stored appartementInfo, else the owner of the receipt's
  // apartment, "Propriétaire N/A" when it is gone or has none.
  static QString apartmentLine(const QVariantMap& receipt, const ApartmentLookup& apartments);
  // The owner of the loaded apartment `apartmentId`, or "Propriétaire N/A".
  static QString ownerOf(const ApartmentLookup& apartments, const QVariant& apartmentId);
  // The record date of `createdAt` as "05/03/2025".
  static QString dateText(const QVariantMap& receipt, const QDateTime& now);

  // True when one of the managing agent's three keys stored in the receipt differs from
  // `current` (each side by its text form, absent as the empty text).
  static bool syndicDetailsDiffer(const QVariantMap& receipt, const QVariantMap& current);
  // The receipt data a regenerated PDF is built from: receiptNumber (the milliseconds of `now`
  // when the receipt has none), montant ("0"), methode ("Non spécifié"), periode ("N/A"), type
  // ("Paiement"), then the managing agent's keys the receipt holds.
  static QVariantMap regenerationData(const QVariantMap& receipt, const platform::Timestamp& now);
};

}  // namespace corvane::app
