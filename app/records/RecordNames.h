/*
 * Holds every collection name and stored key as an inline constant. Each file that includes it
 * therefore shares one QString per name, and the record builders, the lookup and the loaders all
 * read and write the same spellings. Changing a value renames the field only for new writes;
 * records already stored keep the old name.
 */
#pragma once
// The names of the collections and of the stored keys, written once for the whole application.

#include <QString>

namespace corvane::app {

namespace collections {
inline const QString kUsers = QStringLiteral("users");
inline const QString kApartments = QStringLiteral("apartments");
inline const QString kPayments = QStringLiteral("payments");
inline const QString kReceipts = QStringLiteral("receipts");
inline const QString kAccounting = QStringLiteral("accounting");
inline const QString kAccountingProofs = QStringLiteral("accounting_proofs");
inline const QString kAppConfig = QStringLiteral("app_config");
}  // namespace collections

namespace keys {
// Every loaded record carries its document id under this key.
inline const QString kId = QStringLiteral("id");
// Written on every add of an apartment, a payment or a receipt, tying the record to its owner.
inline const QString kUserId = QStringLiteral("userId");
// The kind of value differs by collection: ISO local text for apartments, a timestamp for payments
// and receipts. RecordDate::parse reads both.
inline const QString kCreatedAt = QStringLiteral("createdAt");
// The kind of value differs here too: text in apartment updates, a timestamp in payment
// modifications.
inline const QString kUpdatedAt = QStringLiteral("updatedAt");

// Apartments.
inline const QString kNumero = QStringLiteral("numero");
// Together with numero these are the eight ApartmentFields keys, and all of them are written on
// every add and update. numero and etage are the two required ones.
inline const QString kEtage = QStringLiteral("etage");
inline const QString kSurface = QStringLiteral("surface");
inline const QString kProprietaire = QStringLiteral("proprietaire");
inline const QString kTelephone = QStringLiteral("telephone");
inline const QString kEmail = QStringLiteral("email");
inline const QString kCharges = QStringLiteral("charges");
inline const QString kNotes = QStringLiteral("notes");

// Payments.
inline const QString kMontant = QStringLiteral("montant");
inline const QString kMois = QStringLiteral("mois");
// Like montant, annee is text when a payment is added and a number after a modification. This is
// why Amount::parse takes both text and doubles.
inline const QString kAnnee = QStringLiteral("annee");
// Shared by payments and receipts. In a payment, the value "periode" turns on the four period keys
// below.
inline const QString kType = QStringLiteral("type");
inline const QString kMethode = QStringLiteral("methode");
inline const QString kAppartementId = QStringLiteral("appartementId");
// The four period keys are present in every new payment and are null unless its type is "periode".
inline const QString kMoisDebut = QStringLiteral("moisDebut");
inline const QString kAnneeDebut = QStringLiteral("anneeDebut");
inline const QString kMoisFin = QStringLiteral("moisFin");
inline const QString kAnneeFin = QStringLiteral("anneeFin");

// Receipts.
inline const QString kReceiptNumber = QStringLiteral("receiptNumber");
// Links a receipt to the payment written just before it.
inline const QString kPaymentId = QStringLiteral("paymentId");
// This key holds the receipt's period label, such as "03/2025". PaymentRecord.cpp keeps its own
// constant for the type value with the same spelling.
inline const QString kPeriode = QStringLiteral("periode");
inline const QString kAppartementInfo = QStringLiteral("appartementInfo");
inline const QString kDateCreation = QStringLiteral("dateCreation");

// The managing agent's details, kept in the user profile document and copied into receipts.
inline const QString kSyndicName = QStringLiteral("syndicName");
// Together with syndicName, copied into each receipt as text by ReceiptRecord::refreshed.
inline const QString kSyndicAddress = QStringLiteral("syndicAddress");
inline const QString kSyndicCity = QStringLiteral("syndicCity");

// Supporting documents of the ledger.
inline const QString kYear = QStringLiteral("year");
inline const QString kMonth = QStringLiteral("month");
inline const QString kImageUrl = QStringLiteral("imageUrl");
inline const QString kStoragePath = QStringLiteral("storagePath");
inline const QString kTitle = QStringLiteral("title");
}  // namespace keys

}  // namespace corvane::app
