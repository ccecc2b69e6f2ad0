#pragma once
// Deletes the receipts of one apartment, for the apartments screen's delete cascade.

#include <qcoro/qcorotask.h>
#include <QString>

namespace corvane::app {

class ReceiptDeleteHelper {
 public:
  ReceiptDeleteHelper() = delete;

  // Deletes, one at a time in the order the query returns them, the receipts whose appartementId
  // and userId are the ones given. Never fails: the first failure (of the query or of a deletion)
  // ends it, leaves the receipts not yet deleted, and prints "Error deleting receipts for
  // apartment " + the id + ": " + the error's text on the console.
  static QCoro::Task<> deleteReceiptsByApartmentId(QString apartmentId, QString userId);
};

}  // namespace corvane::app
