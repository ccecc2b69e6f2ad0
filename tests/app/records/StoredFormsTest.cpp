// The stored forms as they land in the embedded store and come back.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QPromise>

#include "QtPrinters.h"
#include "TaskProbe.h"
#include "TestBackend.h"
#include "UiDriver.h"
#include "platform/Value.h"
#include "records/ApartmentRecord.h"
#include "records/LoadedRecords.h"
#include "records/PaymentRecord.h"
#include "records/ReceiptRecord.h"
#include "records/RecordNames.h"

namespace corvane::app {
namespace {

using test::await;
using test::TaskProbe;

const platform::Timestamp kNow =
    platform::Timestamp::fromDateTime(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));

class StoredFormsTest : public testing::Test {
 protected:
  test::TestBackend backend;

  // Awaits the add to learn the generated id, then reads the raw stored document, so assertions
  // see what the store holds rather than what the record builders returned.
  QVariantMap storeAndReadBack(const QString& collection, const QVariantMap& record) {
    const QString id = await(backend.unrestricted().add(collection, record));
    return backend.storedDocument(collection, id);
  }

  // QVariantMap::value also yields a null QVariant for a missing key, so the contains check is
  // what separates a key stored as null from a key that was never written.
  static bool holdsNull(const QVariantMap& stored, const QString& key) {
    return stored.contains(key) && stored.value(key).isNull();
  }
};

// ApartmentFields is positional: numero, etage, surface, proprietaire, telephone, email, charges,
// notes. The other assertions in this file bear out that order.
TEST_F(StoredFormsTest, AnApartmentIsStoredTrimmedWithNullForBlankOptionalFields) {
  const ApartmentFields typed{QStringLiteral(" 12 "),
                              QStringLiteral("3 "),
                              QStringLiteral("  "),
                              QStringLiteral(" Dupont "),
                              QString(),
                              QString(),
                              QStringLiteral("450"),
                              QStringLiteral("\n")};
  const QVariantMap stored =
      storeAndReadBack(collections::kApartments, ApartmentRecord::asAdded(typed, "u1", kNow));
  // Ten keys are the eight form fields plus userId and createdAt. Blank optional fields are
  // written as null keys rather than dropped, so the count stays 10.
  EXPECT_EQ(stored.size(), 10);
  EXPECT_EQ(stored.value(keys::kNumero), QStringLiteral("12"));
  EXPECT_EQ(stored.value(keys::kEtage), QStringLiteral("3"));
  EXPECT_EQ(stored.value(keys::kProprietaire), QStringLiteral("Dupont"));
  EXPECT_EQ(stored.value(keys::kCharges), QStringLiteral("450"));
  // Whitespace-only fields ("  ", "\n") become null in the same way as empty ones.
  for (const QString& key : {keys::kSurface, keys::kTelephone, keys::kEmail, keys::kNotes}) {
    EXPECT_TRUE(holdsNull(stored, key)) << key.toStdString();
  }
  EXPECT_EQ(stored.value(keys::kUserId), QStringLiteral("u1"));
  // Apartments keep their creation time as text with milliseconds and no zone. Payments keep a
  // Timestamp value instead (see the payment test below).
  EXPECT_EQ(stored.value(keys::kCreatedAt), QStringLiteral("2025-03-05T10:00:00.000"));
}

// asModified takes no user id, yet the stored document still holds userId and createdAt, so the
// update leaves keys it does not carry as first written.
TEST_F(StoredFormsTest, ModifyingAnApartmentNullsEmptiedFieldsAndKeepsItsOwnerAndCreation) {
  ApartmentFields fields{"12", "3", "80", "Dupont", "0600", "d@x.fr", "450", "calme"};
  const QString id = await(backend.unrestricted().add(
      collections::kApartments, ApartmentRecord::asAdded(fields, "u1", kNow)));
  fields.proprietaire = QStringLiteral("  ");
  // Sixty seconds and 250000000 ns after kNow. The nanoseconds show as ".250" (250 ms), giving
  // "10:01:00.250".
  const platform::Timestamp later{kNow.seconds + 60, 250000000};
  await(backend.unrestricted().update(collections::kApartments, id,
                                      ApartmentRecord::asModified(fields, later)));
  const QVariantMap stored = backend.storedDocument(collections::kApartments, id);
  EXPECT_TRUE(holdsNull(stored, keys::kProprietaire));
  EXPECT_EQ(stored.value(keys::kUpdatedAt), QStringLiteral("2025-03-05T10:01:00.250"));
  EXPECT_EQ(stored.value(keys::kCreatedAt), QStringLiteral("2025-03-05T10:00:00.000"));
  EXPECT_EQ(stored.value(keys::kUserId), QStringLiteral("u1"));
  // Because proprietaire is now null, no " - owner" part is appended. Compare the receipt case
  // that yields "Appartement 12 - Dupont".
  EXPECT_EQ(ReceiptRecord::appartementInfo(stored), QStringLiteral("Appartement 12"));
}

TEST_F(StoredFormsTest, AFormShowsStoredValuesOfAnyKindByTheirTextForm) {
  const ApartmentFields shown = ApartmentRecord::fieldsOf(
      {{keys::kNumero, qint64{12}}, {keys::kCharges, 450.0}, {keys::kNotes, QVariant()}});
  EXPECT_EQ(shown.numero, QStringLiteral("12"));
  EXPECT_EQ(shown.charges, QStringLiteral("450.0"));
  EXPECT_EQ(shown.notes, QString());
  // Only the first two fields (numero, etage) are required, and they are judged after trimming. A
  // blank or tab counts as missing, while "0" counts as present.
  EXPECT_FALSE(ApartmentRecord::hasRequiredFields({" ", "2", "", "", "", "", "", ""}));
  EXPECT_FALSE(ApartmentRecord::hasRequiredFields({"12", "\t", "", "", "", "", "", ""}));
  EXPECT_TRUE(ApartmentRecord::hasRequiredFields({"12", "0", "", "", "", "", "", ""}));
}

// PaymentEntry is positional: an apartment reference, montant, mois, annee, end month, end year,
// type, methode. A "mois" payment nulls all four period keys and the empty methode, and still
// keeps 12 keys.
TEST_F(StoredFormsTest, ASingleMonthPaymentHoldsItsFourPeriodKeysAsNull) {
  const PaymentEntry entry{"apt1", "1500.00", "03", "2025", "", "", "mois", ""};
  const QVariantMap stored =
      storeAndReadBack(collections::kPayments, PaymentRecord::asAdded(entry, "u1", kNow));
  EXPECT_EQ(stored.size(), 12);
  for (const QString& key :
       {keys::kMoisDebut, keys::kAnneeDebut, keys::kMoisFin, keys::kAnneeFin, keys::kMethode}) {
    EXPECT_TRUE(holdsNull(stored, key)) << key.toStdString();
  }
  EXPECT_EQ(stored.value(keys::kMontant), QStringLiteral("1500.00"));
  EXPECT_EQ(stored.value(keys::kCreatedAt).value<platform::Timestamp>(), kNow);
}

// For a "periode" payment the start repeats the entry's own month and year ("01", "2025"). The end
// comes from the fifth and sixth entries, and the empty end year is stored as null.
TEST_F(StoredFormsTest, APeriodPaymentRepeatsItsStartAndLeavesAMissingEndNull) {
  const PaymentEntry entry{"apt1", "4500.00", "01", "2025", "03", "", "periode", "Virement"};
  const QVariantMap stored =
      storeAndReadBack(collections::kPayments, PaymentRecord::asAdded(entry, "u1", kNow));
  EXPECT_EQ(stored.value(keys::kMoisDebut), QStringLiteral("01"));
  EXPECT_EQ(stored.value(keys::kAnneeDebut), QStringLiteral("2025"));
  EXPECT_EQ(stored.value(keys::kMoisFin), QStringLiteral("03"));
  EXPECT_TRUE(holdsNull(stored, keys::kAnneeFin));
  EXPECT_EQ(stored.value(keys::kMethode), QStringLiteral("Virement"));
}

// The edit's fields are montant, mois, annee, methode, type, and 2026 is the year used when annee
// is left empty. Text that is not a number ("douze") is stored as the double 0.0, and mois " 4"
// keeps its blank.
TEST_F(StoredFormsTest, AModifiedPaymentStoresANumberAnIntegerAndTheTextsAsTyped) {
  const QString id = await(backend.unrestricted().add(
      collections::kPayments,
      PaymentRecord::asAdded({"apt1", "1500.00", "03", "2025", "", "", "mois", ""}, "u1", kNow)));
  const PaymentEdit typed{QStringLiteral("douze"), QStringLiteral(" 4"), QString(), QString(),
                          QStringLiteral("avance")};
  await(backend.unrestricted().update(collections::kPayments, id,
                                      PaymentRecord::asModified(typed, 2026, kNow)));
  const QVariantMap stored = backend.storedDocument(collections::kPayments, id);
  EXPECT_EQ(stored.value(keys::kMontant).metaType().id(), QMetaType::Double);
  EXPECT_EQ(stored.value(keys::kMontant).toDouble(), 0.0);
  EXPECT_EQ(platform::textForm(stored.value(keys::kAnnee)), QStringLiteral("2026"));
  EXPECT_NE(stored.value(keys::kAnnee).metaType().id(), QMetaType::QString);
  EXPECT_EQ(stored.value(keys::kMois), QStringLiteral(" 4"));
  EXPECT_EQ(stored.value(keys::kMethode), QString());
  EXPECT_EQ(stored.value(keys::kType), QStringLiteral("avance"));
  EXPECT_TRUE(stored.contains(keys::kUpdatedAt));
  // moisDebut, written as null by the add, survives the update untouched.
  EXPECT_TRUE(holdsNull(stored, keys::kMoisDebut));

  // A typed annee ("2024") wins over the 2026 fallback and is stored as an integer, not text.
  EXPECT_EQ(PaymentRecord::asModified({"12.5", "04", "2024", "", ""}, 2026, kNow)
                .value(keys::kAnnee)
                .toLongLong(),
            2024);
}

// Each case pairs a payment entry and an apartment document with the receipt texts expected for
// periode, methode, type and appartementInfo.
struct ReceiptCase {
  const char* name;
  PaymentEntry entry;
  QVariantMap apartment;
  QString periode;
  QString methode;
  QString type;
  QString appartementInfo;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const ReceiptCase& c, std::ostream* out) { *out << c.name; }

class ReceiptFormTest : public testing::TestWithParam<ReceiptCase> {};

TEST_P(ReceiptFormTest, WordsItsPeriodMethodTypeAndApartment) {
  // The first value has the same 13-digit millisecond form that receiptNumber produces. The syndic
  // details here include an empty address.
  const ReceiptSource source{
      "1741165200000",
      "pay1",
      GetParam().apartment,
      {{keys::kSyndicName, "Syndic"}, {keys::kSyndicAddress, ""}, {keys::kSyndicCity, "Tanger"}},
      kNow,
      kNow};
  const QVariantMap receipt = ReceiptRecord::asAdded(GetParam().entry, "u1", source);
  // All three cases produce 14 keys, whatever is blank in the entry.
  EXPECT_EQ(receipt.size(), 14);
  EXPECT_EQ(receipt.value(keys::kPeriode), GetParam().periode);
  EXPECT_EQ(receipt.value(keys::kMethode), GetParam().methode);
  EXPECT_EQ(receipt.value(keys::kType), GetParam().type);
  EXPECT_EQ(receipt.value(keys::kAppartementInfo), GetParam().appartementInfo);
  EXPECT_EQ(receipt.value(keys::kSyndicCity), QStringLiteral("Tanger"));
}

// The cases show the wording rules. A single month gives "MM/YYYY" and a period gives "start -
// end". An empty methode becomes "Non spécifié" and an empty type becomes "Paiement". The owner is
// appended only when non-empty, a numeric numero prints as text, and a missing numero gives "N/A".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiptFormTest,
    testing::Values(ReceiptCase{"SingleMonth",
                                {"a", "1500.00", "03", "2025", "", "", "mois", "Espèces"},
                                {{keys::kNumero, "12"}, {keys::kProprietaire, "Dupont"}},
                                "03/2025",
                                "Espèces",
                                "mois",
                                "Appartement 12 - Dupont"},
                    ReceiptCase{"Period",
                                {"a", "9000.00", "01", "2025", "06", "2025", "periode", ""},
                                {{keys::kNumero, qint64{7}}, {keys::kProprietaire, ""}},
                                "01/2025 - 06/2025",
                                "Non spécifié",
                                "periode",
                                "Appartement 7"},
                    ReceiptCase{"NothingChosen",
                                {"a", "0.00", "03", "2025", "", "", "", ""},
                                {{keys::kProprietaire, QVariant()}},
                                "03/2025",
                                "Non spécifié",
                                "Paiement",
                                "Appartement N/A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiptRecordTest, NumbersReceiptsByMillisecondsAndRefreshesDetailsAsText) {
  // The number is seconds × 1000 plus the truncated milliseconds: 1741165200 × 1000 + 123 (from
  // 123456789 ns) = 1741165200123.
  EXPECT_EQ(ReceiptRecord::receiptNumber({1741165200, 123456789}), QStringLiteral("1741165200123"));
  // refreshed re-stores each syndic detail as a QString, so a null name becomes an empty string of
  // type QString rather than an invalid variant.
  const QVariantMap refreshed = ReceiptRecord::refreshed(
      {{keys::kSyndicName, QVariant()}, {keys::kSyndicAddress, "1 rue"}, {keys::kSyndicCity, ""}});
  EXPECT_EQ(refreshed, (QVariantMap{{keys::kSyndicName, QString()},
                                    {keys::kSyndicAddress, QStringLiteral("1 rue")},
                                    {keys::kSyndicCity, QString()}}));
  EXPECT_EQ(refreshed.value(keys::kSyndicName).metaType().id(), QMetaType::QString);
}

// Every loaded record carries its document id under kId. This holds even for an empty document,
// and a stored "forged" id is overridden by the real one.
TEST_F(StoredFormsTest, LoadedRecordsCarryTheirDocumentIdEvenWhenEmptyOrStoringOne) {
  const QString empty = await(backend.unrestricted().add(collections::kApartments, {}));
  const QString storing =
      await(backend.unrestricted().add(collections::kApartments, {{keys::kId, "forged"}}));
  const platform::Query everyApartment{collections::kApartments, {}, {}};
  // Checks both the awaited path and the synchronous fromQuery path. The ids are sorted because
  // the query gives no order.
  TaskProbe<QList<QVariantMap>> awaited(
      LoadedRecords::awaitQuery(backend.unrestricted().runQuery(everyApartment)));
  // awaitQuery completes through the event loop, so the loop is pumped until the probe reports it
  // finished.
  ASSERT_TRUE(test::UiDriver::waitUntil([&] { return awaited.finished(); }));
  const QList<QList<QVariantMap>> loads{
      LoadedRecords::fromQuery(await(backend.unrestricted().runQuery(everyApartment))),
      awaited.result()};
  QStringList expected{empty, storing};
  expected.sort();
  for (const QList<QVariantMap>& loaded : loads) {
    QStringList ids;
    for (const QVariantMap& record : loaded) ids << record.value(keys::kId).toString();
    ids.sort();
    EXPECT_EQ(ids, expected);
  }
}

// A failed future is rethrown as its CloudError. A future that finishes with no result becomes a
// CloudError with kCancelled.
TEST(LoadedRecordsTest, AnAwaitedQueryThrowsItsFailureAndAnEndWithoutResult) {
  QPromise<platform::QuerySnapshot> failing;
  QPromise<platform::QuerySnapshot> ending;
  TaskProbe<QList<QVariantMap>> failed(LoadedRecords::awaitQuery(failing.future()));
  TaskProbe<QList<QVariantMap>> ended(LoadedRecords::awaitQuery(ending.future()));
  // The promises are started and finished only after both probes are attached, so the awaiting
  // code sees the completion happen rather than an already-finished future.
  failing.start();
  failing.setException(platform::CloudError(platform::codes::kUnavailable));
  failing.finish();
  ending.start();
  ending.finish();
  ASSERT_TRUE(test::UiDriver::waitUntil([&] { return failed.finished() && ended.finished(); }));
  const QList<std::pair<TaskProbe<QList<QVariantMap>>*, QString>> cases{
      {&failed, platform::codes::kUnavailable}, {&ended, platform::codes::kCancelled}};
  for (const auto& [probe, code] : cases) {
    try {
      probe->result();
      ADD_FAILURE() << "no error for " << code.toStdString();
    } catch (const platform::CloudError& error) {
      EXPECT_EQ(error.code(), code);
    }
  }
}

}  // namespace
}  // namespace corvane::app
