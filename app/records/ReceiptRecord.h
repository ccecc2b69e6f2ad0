#pragma once
// The stored forms of a receipt (collection "receipts"), written right after its payment.

#include <QString>
#include <QVariantMap>

#include "platform/Value.h"
#include "records/PaymentRecord.h"

namespace corvane::app {

// What a new receipt is made of besides its payment's entry.
struct ReceiptSource {
  QString receiptNumber;
  QString paymentId;
  QVariantMap apartment;  // the apartment record the payment is for
  QVariantMap syndicSettings;
  platform::Timestamp dateCreation;
  platform::Timestamp createdAt;
};

class ReceiptRecord {
 public:
  ReceiptRecord() = delete;

  // The milliseconds since the Unix epoch of `moment`, as plain decimal digits.
  static QString receiptNumber(const platform::Timestamp& moment);
  // "03/2025" for one month; "01/2025 - 06/2025" for type "periode" (an end not chosen leaves
  // its place empty).
  static QString periode(const PaymentEntry& entry);
  // "Appartement " + numero ("N/A" when there is none), then " - " + the owner when there is one.
  static QString appartementInfo(const QVariantMap& apartment);
  // The fourteen keys of a new receipt; every value but the two timestamps is text.
  static QVariantMap asAdded(const PaymentEntry& entry, const QString& userId,
                             const ReceiptSource& source);
  // The three keys a refresh writes: the managing agent's details, null written as "".
  static QVariantMap refreshed(const QVariantMap& syndicSettings);
};

}  // namespace corvane::app
