/*
 * Deletes one apartment's receipts for one user by giving MatchingDocuments::deleteAll a filter on
 * both keys; the try block catches any std::exception that the query or a deletion throws, so the
 * task's caller sees no exception.
 */
#include "desktop_ui/apartments/ReceiptDeleteHelper.h"

#include <exception>

#include "desktop_ui/apartments/MatchingDocuments.h"
#include "records/ConsoleLine.h"
#include "records/RecordNames.h"

namespace corvane::app {

QCoro::Task<> ReceiptDeleteHelper::deleteReceiptsByApartmentId(QString apartmentId,
                                                               QString userId) {
  try {
    // Named rather than a temporary: g++ 12 destroys a temporary of a co_await expression twice.
    const QList<QPair<QString, QVariant>> ofApartment = {{keys::kAppartementId, apartmentId},
                                                         {keys::kUserId, userId}};
    co_await MatchingDocuments::deleteAll(collections::kReceipts, ofApartment);
  } catch (const std::exception& error) {
    ConsoleLine::printError(QStringLiteral("Error deleting receipts for apartment ") + apartmentId +
                                QStringLiteral(": "),
                            error);
  }
}

}  // namespace corvane::app
