/*
 * Drives the deletion of an apartment through the desktop screen, as a user does, and checks which
 * of its documents are left in the store. The Cascade fixture seeds apartment 12 on floor 3 with
 * two payments and two receipts before each test. A test opens the screen and runs
 * deleteApartment, which clicks the card, its Supprimer option and the confirmation. It then
 * checks the outcome with left, exists and the messenger. inQueryOrder reads the documents back in
 * the order the cascade gets them, so a test can make the script fail the removal of one chosen
 * document.
 */
#include "ApartmentsFixture.h"

namespace corvane::test {
namespace {

using app::collections::kApartments;
using app::collections::kPayments;
using app::collections::kReceipts;

// Holds the ids of the seeded documents; tests append their own extra payments and receipts here
// so that expectNothingLeft covers them too.
class Cascade : public ApartmentsFixture {
 protected:
  QString apartment;
  QStringList payments;
  QStringList receipts;

  // The base SetUp runs before any seeding, and each call below adds one document and returns its
  // id.
  void SetUp() override {
    ApartmentsFixture::SetUp();
    apartment = seedApartment("12", "3");
    payments = {seedPayment(apartment, "01", "2025"), seedPayment(apartment, "02", "2025")};
    receipts = {seedReceipt(apartment), seedReceipt(apartment)};
  }
  // Through the card, its options and the confirmation, as a user does.
  void deleteApartment() {
    UiDriver::click(card("12"));
    press("Supprimer");
    // A fatal assertion inside a void helper returns only from the helper, so if the question is
    // missing, the confirming click below is skipped and the test's own later checks report the
    // failure.
    ASSERT_NE(
        UiDriver::findLabel("Êtes-vous sûr de vouloir supprimer l'appartement 12 ?", topRoute()),
        nullptr);
    // The confirmation's button has the same text as the option pressed above, so the search is
    // limited to the route now on top.
    UiDriver::click(UiDriver::findButton("Supprimer", topRoute()));
  }
  // The documents of the apartment in the order the cascade's query returns them.
  QStringList inQueryOrder(const QString& collection) {
    // Filters on both the apartment id and the user id; tests index into the returned order, so
    // position 1 is the second document the query gives, not the second one seeded.
    const platform::QuerySnapshot result = await(backend.unrestricted().runQuery(
        platform::Query{collection,
                        {{app::keys::kAppartementId, apartment}, {app::keys::kUserId, user.uid}},
                        std::nullopt}));
    QStringList ids;
    for (const platform::DocumentSnapshot& document : result.documents) ids.append(document.id);
    return ids;
  }
  // The apartment, its payments and its receipts are all gone.
  void expectNothingLeft() {
    EXPECT_EQ(left(kPayments, payments), 0);
    EXPECT_EQ(left(kReceipts, receipts), 0);
    EXPECT_FALSE(exists(kApartments, apartment));
  }
  // Counts how many of the given ids still exist; for example, two seeded receipts with nothing
  // deleted gives 2, and a complete cascade gives 0.
  int left(const QString& collection, const QStringList& ids) {
    return static_cast<int>(std::count_if(
        ids.cbegin(), ids.cend(), [&](const QString& id) { return exists(collection, id); }));
  }
};

// The success message a completed cascade shows; tests wait on it before checking the store.
const QString kDeleted =
    QStringLiteral("Appartement 12, ses paiements et reçus supprimés avec succès!");

// A second apartment with its own payment must survive, and the reloaded list shows only that
// apartment with no route left open.
TEST_F(Cascade, DeletesThePaymentsTheReceiptsAndTheApartment) {
  const QString otherApartment = seedApartment("13", "3");
  const QString otherPayment = seedPayment(otherApartment, "01", "2025");
  open();
  deleteApartment();
  ASSERT_TRUE(waitForMessage(kDeleted));
  expectNothingLeft();
  EXPECT_TRUE(exists(kPayments, otherPayment));
  // The list reloads asynchronously after the deletion, so the titles are polled rather than read
  // once.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return shownTitles() == QStringList{"Appartement 13"}; }));
  EXPECT_EQ(topRoute(), nullptr);
}

// An apartment whose optional fields are blank (stored null), with a single-month payment
// (null period keys), a period and a modified payment (a number, an integer year).
TEST_F(Cascade, DeletesAnApartmentWithBlankFieldsAndEveryKindOfPayment) {
  const QString period =
      seed(kPayments, app::PaymentRecord::asAdded(
                          {apartment, "9000.00", "01", "2025", "06", "2025", "periode", "Chèque"},
                          user.uid, now()));
  modifyPayment(payments.at(1));
  payments.append(period);
  receipts.append(seedReceipt(apartment, period));
  // Confirms that the blank notes really are stored as null, since the deletion must still work on
  // such a record.
  ASSERT_TRUE(stored(kApartments, apartment).value(app::keys::kNotes).isNull());
  open();
  deleteApartment();
  ASSERT_TRUE(waitForMessage(kDeleted));
  expectNothingLeft();
}

TEST_F(Cascade, AFailingPaymentStopsItWithTheErrorAndNoReload) {
  open();
  // The second payment in query order fails; the first is already removed, so payments are removed
  // one by one in that order, and they go before the receipts and the apartment.
  const QStringList order = inQueryOrder(kPayments);
  script().failRemovalOf(order.at(1));
  // Counting apartment queries before the deletion lets the last check prove that no reload
  // followed the failure.
  const int loadsBefore = script().queriesOf(kApartments);
  deleteApartment();
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    return messenger()->currentText() == "Erreur lors de la suppression: [unavailable] offline";
  }));
  EXPECT_FALSE(exists(kPayments, order.at(0)));
  EXPECT_TRUE(exists(kPayments, order.at(1)));
  EXPECT_EQ(left(kReceipts, receipts), 2);
  EXPECT_TRUE(exists(kApartments, apartment));
  EXPECT_EQ(topRoute(), nullptr);
  EXPECT_EQ(script().queriesOf(kApartments), loadsBefore);
}

TEST_F(Cascade, AFailingReceiptPrintsItsLineAndTheCascadeGoesOn) {
  open();
  // Only the first receipt in query order fails, yet both receipts are still left afterwards while
  // the payments and the apartment go.
  script().failRemovalOf(inQueryOrder(kReceipts).at(0));
  // Capture must start before the action whose console line is checked; GetCapturedStdout ends it.
  testing::internal::CaptureStdout();
  deleteApartment();
  ASSERT_TRUE(waitForMessage(kDeleted));
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find(
                ("Error deleting receipts for apartment " + apartment + ": [unavailable] offline")
                    .toStdString()),
            std::string::npos)
      << console;
  EXPECT_EQ(left(kPayments, payments), 0);
  EXPECT_EQ(left(kReceipts, receipts), 2);
  EXPECT_FALSE(exists(kApartments, apartment));
}

TEST_F(Cascade, AnsweringAnnulerOrEscapeDeletesNothing) {
  open();
  // The first pass dismisses the confirmation with Annuler, the second with Escape sent to the
  // confirmation's route.
  for (bool escape : {false, true}) {
    UiDriver::click(card("12"));
    press("Supprimer");
    if (escape) {
      QTest::keyClick(topRoute(), Qt::Key_Escape);
    } else {
      UiDriver::click(UiDriver::findButton("Annuler", topRoute()));
    }
    // Each pass must close the route before the next one clicks the card again.
    ASSERT_TRUE(noRouteOpen());
  }
  EXPECT_TRUE(exists(kApartments, apartment));
  EXPECT_EQ(left(kPayments, payments), 2);
}

}  // namespace
}  // namespace corvane::test
