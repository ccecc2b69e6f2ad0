#pragma once
// The stored forms of a payment (collection "payments").

#include <QString>
#include <QVariantMap>

#include "platform/Value.h"

namespace corvane::app {

// What the payment entry sheet chose; an empty text means nothing was chosen.
struct PaymentEntry {
  QString appartementId;
  QString montant;  // two-decimal text, as the sheet computed it
  QString mois;     // month code; for a period the start month
  QString annee;    // four-digit year; for a period the start year
  QString moisFin;  // end of a period
  QString anneeFin;
  QString type;  // "mois", "periode" or empty
  QString methode;
};

// The payments screen's modify dialog, five free texts as typed.
struct PaymentEdit {
  QString montant;
  QString mois;
  QString annee;
  QString methode;
  QString type;
};

class PaymentRecord {
 public:
  PaymentRecord() = delete;

  // The twelve keys of a new payment. The four period keys are always present: for type
  // "periode" the start (the month and year) and the chosen end (null when none was chosen);
  // null for any other type. `createdAt` is a timestamp from the local clock.
  static QVariantMap asAdded(const PaymentEntry& entry, const QString& userId,
                             const platform::Timestamp& createdAt);
  // The six keys a modification writes: montant as a number (0 when it does not parse), annee
  // as an integer (`currentYear` when it does not parse), mois, methode and type exactly as
  // typed, and updatedAt.
  static QVariantMap asModified(const PaymentEdit& edit, int currentYear,
                                const platform::Timestamp& updatedAt);
};

}  // namespace corvane::app
