#pragma once
// What the payments section does with its records, without a window: the order it lists them
// in, its search, the apartment line of a payment and the receipt data a payment's PDF is built
// from.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "records/ApartmentLookup.h"

namespace corvane::app {

class PaymentList {
 public:
  PaymentList() = delete;

  // Newest first by `createdAt`: the payments whose `createdAt` is a timestamp, latest first,
  // then those holding any other value, then those without one, each group keeping the order it
  // came in. A comparison that calls every mixed pair equal is no ordering, so the groups come
  // first and the timestamps decide only among themselves.
  static void sortNewestFirst(QList<QVariantMap>& payments);

  // What the search looks into: montant, methode, mois and annee, and the number of the
  // payment's apartment (empty while that apartment is not among `apartments`).
  static QStringList searchedTexts(const QVariantMap& payment, const ApartmentLookup& apartments);

  // "Apt " + numero + " - Étage " + etage of the payment's apartment, "Appartement N/A" when it
  // is not among the loaded apartments.
  static QString apartmentInfo(const ApartmentLookup& apartments, const QVariant& apartmentId);

  // The period a payment's PDF prints: for the type "periode" exactly, with a start and an end
  // month, "moisDebut/anneeDebut - moisFin/anneeFin" (a missing year taken from annee);
  // otherwise "mois/annee".
  static QString periodText(const QVariantMap& payment);

  // The receipt data of a payment's PDF: its id as the receipt number, montant ("0"), methode
  // ("Non spécifié"), the period and type ("Paiement"); no managing agent's details.
  static QVariantMap receiptData(const QVariantMap& payment);
};

}  // namespace corvane::app
