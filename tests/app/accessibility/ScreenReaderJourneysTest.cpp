// Each section used from start to end by a screen-reader user: every control found by its
// spoken name and run through its accessibility action, every text written through the
// editable-text interface, every outcome heard as it is announced.

#include <QImage>
#include <QTemporaryDir>

#include "ScreenReaderFixture.h"
#include "desktop_comptabilite/ledger/AccountingRecord.h"
#include "records/ApartmentRecord.h"
#include "records/PaymentRecord.h"
#include "records/ReceiptRecord.h"
#include "records/RecordNames.h"

namespace corvane::test {
namespace {

using app::collections::kApartments;
using app::collections::kPayments;
using app::collections::kReceipts;

// Adds to the fixture a seeded apartment with one paid month and the confirmation step of a
// deletion. seedPaidApartment sets apartmentId, and the tests read it.
class ScreenReaderJourneys : public ScreenReaderFixture {
 protected:
  // Apartment 12 of Alami at 1500 a month, paid for January with its receipt, as the program
  // stores them.
  void seedPaidApartment() {
    // Stored straight through the unrestricted backend rather than the interface. It is awaited so
    // that its id can go into the payment and the receipt.
    apartmentId = await(backend.unrestricted().add(
        kApartments, app::ApartmentRecord::asAdded({"12", "3", {}, "Alami", {}, {}, "1500", {}},
                                                   user.uid, clock->now())));
    // A payment of 1500.00 for month "01" of "2025" on this apartment, so later checks must tell
    // it apart from payments the test records.
    const app::PaymentEntry january{apartmentId, "1500.00", "01",   "2025",
                                    {},          {},        "mois", "Espèces"};
    const QString payment = await(backend.unrestricted().add(
        kPayments, app::PaymentRecord::asAdded(january, user.uid, clock->now())));
    // The receipt number and both dates come from the test clock, so ReadsTheDashboard can rebuild
    // the same number from clock->now().
    await(backend.unrestricted().add(
        kReceipts, app::ReceiptRecord::asAdded(january, user.uid,
                                               {app::ReceiptRecord::receiptNumber(clock->now()),
                                                payment,
                                                backend.storedDocument(kApartments, apartmentId),
                                                {},
                                                clock->now(),
                                                clock->now()})));
  }
  // Confirms the deletion the open dialog asks about.
  ::testing::AssertionResult confirmDeletion() {
    // Waits for the dialog's title first because "Supprimer" also names the button that opened it.
    // Pressing within topRoute then reaches the dialog's own button.
    if (!UiDriver::waitUntil([&] { return reachable("Confirmer la suppression"); }))
      return ::testing::AssertionFailure() << "no confirmation";
    return press("Supprimer", topRoute());
  }

  QString apartmentId;
};

TEST_F(ScreenReaderJourneys, SignsUpThenSignsIn) {
  // The sign-up fields are searched within the top route, since editors named Email and Mot de
  // passe are also written later without a route, on the sign-in screen.
  ASSERT_TRUE(press("Pas encore de compte ? Créer un compte"));
  ASSERT_TRUE(reaches("Créer mon compte"));
  ASSERT_TRUE(write("Nom complet", "Ana Syndic", topRoute()));
  ASSERT_TRUE(write("Email", "ana@exemple.fr", topRoute()));
  ASSERT_TRUE(write("Mot de passe", "secret1", topRoute()));
  ASSERT_TRUE(write("Confirmer", "secret1", topRoute()));
  ASSERT_TRUE(press("Créer mon compte", topRoute()));
  ASSERT_TRUE(press("Compris"));
  ASSERT_TRUE(announced("Compte créé. Veuillez vous connecter."));

  ASSERT_TRUE(write("Email", "ana@exemple.fr"));
  ASSERT_TRUE(write("Mot de passe", "secret1"));
  ASSERT_TRUE(press("SE CONNECTER"));
  // Reaching both the dashboard and the sign-out control shows that the shell opened for the new
  // account.
  EXPECT_TRUE(reaches("Tableau de bord"));
  EXPECT_TRUE(reaches("Déconnexion"));
}

TEST_F(ScreenReaderJourneys, AddsAnApartment) {
  openShell();
  ASSERT_TRUE(press("Appartements"));
  ASSERT_TRUE(press("Ajouter"));
  ASSERT_TRUE(reaches("Ajouter un appartement"));
  ASSERT_TRUE(write("Numéro d'appartement", "12", topRoute()));
  ASSERT_TRUE(write("Étage", "3", topRoute()));
  ASSERT_TRUE(write("Propriétaire", "Alami", topRoute()));
  ASSERT_TRUE(write("Charges", "1500", topRoute()));
  ASSERT_TRUE(press("Ajouter", topRoute()));
  ASSERT_TRUE(announced("Appartement ajouté avec succès!"));
  // Read back from the store, so the check does not rest on what the screen shows.
  const QList<platform::DocumentSnapshot> apartments = stored(kApartments);
  ASSERT_EQ(apartments.size(), 1);
  EXPECT_EQ(apartments.first().data.value(app::keys::kNumero), "12");
  EXPECT_EQ(apartments.first().data.value(app::keys::kProprietaire), "Alami");
  EXPECT_TRUE(reaches("Appartement 12"));
}

TEST_F(ScreenReaderJourneys, RecordsAPaymentWithItsReceipt) {
  openShell();
  seedPaidApartment();
  ASSERT_TRUE(press("Appartements"));
  ASSERT_TRUE(press("Appartement 12"));
  ASSERT_TRUE(press("Paiements", topRoute()));
  // Each choose waits for its picker to close before the next chooser is pressed.
  ASSERT_TRUE(choose("Sélectionner le type de paiement", "Mois unique"));
  ASSERT_TRUE(choose("Sélectionner le mois", "Mars"));
  ASSERT_TRUE(choose("Sélectionner l'année", "2025"));
  ASSERT_TRUE(choose("Sélectionner la méthode de paiement", "Virement bancaire"));
  ASSERT_TRUE(write("Notes", "porte bleue", topRoute()));
  ASSERT_TRUE(press("Enregistrer", topRoute()));
  ASSERT_TRUE(announced("Paiement et reçu PDF créés avec succès!"));

  // The seeded January payment is stored too, so the new one is picked out by month "03". The
  // chosen "Virement bancaire" is expected to be stored as "Virement".
  QVariantMap march;
  for (const platform::DocumentSnapshot& payment : stored(kPayments))
    if (payment.data.value(app::keys::kMois) == "03") march = payment.data;
  EXPECT_EQ(march.value(app::keys::kMontant), "1500.00");
  EXPECT_EQ(march.value(app::keys::kAppartementId), apartmentId);
  EXPECT_EQ(march.value(app::keys::kMethode), "Virement");
  // One receipt comes from the seed and one from this payment.
  EXPECT_EQ(stored(kReceipts).size(), 2);
}

TEST_F(ScreenReaderJourneys, DeletesAPaymentThenItsApartment) {
  openShell();
  seedPaidApartment();
  ASSERT_TRUE(press("Paiements"));
  // The seed holds the only payment, so this name is unique.
  ASSERT_TRUE(press("1500.00 DH"));
  // Searched within the payment's route, so it is not another control with the same name.
  ASSERT_TRUE(press("Supprimer", topRoute()));
  ASSERT_TRUE(confirmDeletion());
  ASSERT_TRUE(announced("Paiement et reçu associé supprimés avec succès"));
  // Deleting the payment removes its receipt as well.
  EXPECT_TRUE(stored(kPayments).isEmpty());
  EXPECT_TRUE(stored(kReceipts).isEmpty());

  ASSERT_TRUE(press("Appartements"));
  ASSERT_TRUE(press("Appartement 12"));
  ASSERT_TRUE(press("Supprimer", topRoute()));
  ASSERT_TRUE(confirmDeletion());
  ASSERT_TRUE(announced("Appartement 12, ses paiements et reçus supprimés avec succès!"));
  EXPECT_TRUE(stored(kApartments).isEmpty());
}

TEST_F(ScreenReaderJourneys, ChangesALedgerAmount) {
  openShell();
  ASSERT_TRUE(press("Comptabilité"));
  ASSERT_TRUE(write("Montant Contributions des propriétaires", "6000"));
  // No save is pressed, so the test polls the stored ledger until the amount lands under the key
  // for the test clock's period, March 2025.
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    return backend.storedDocument(app::AccountingRecord::kCollection, user.uid)
               .value("montantMap")
               .toMap()
               .value("2025|03 Mars|Contributions des propriétaires") == "6000";
  }));
  // The amount is then shown with two decimals.
  EXPECT_TRUE(reaches("6000.00"));
}

TEST_F(ScreenReaderJourneys, AddsASupportingDocument) {
  openShell();
  QTemporaryDir files;
  // The saved file has no extension, while the picker entry names it "Facture.png".
  const QString path = files.filePath("facture");
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(path, "PNG"));
  // Queued on the fixture's test picker before the press that asks for a file.
  picker->queued.append({path, "Facture.png"});

  ASSERT_TRUE(press("Comptabilité"));
  ASSERT_TRUE(press("Justificatifs"));
  ASSERT_TRUE(press("Ajouter un justificatif"));
  ASSERT_TRUE(write("Titre (ex: Facture Eau)", "Facture Eau", topRoute()));
  ASSERT_TRUE(press("Ajouter", topRoute()));
  // The count names the month of the test clock.
  ASSERT_TRUE(reaches("1 justificatifs pour 03 Mars 2025"));
  const QList<platform::DocumentSnapshot> proofs = stored("accounting_proofs");
  ASSERT_EQ(proofs.size(), 1);
  EXPECT_EQ(proofs.first().data.value("title"), "Facture Eau");
  EXPECT_TRUE(reaches("Facture Eau"));
}

TEST_F(ScreenReaderJourneys, ReadsTheDashboard) {
  openShell();
  seedPaidApartment();
  ASSERT_TRUE(press("Actualiser"));
  // The receipt number is rebuilt from the same clock reading the seed used.
  ASSERT_TRUE(reaches("Reçu N° " + app::ReceiptRecord::receiptNumber(clock->now())));
  EXPECT_TRUE(reaches("1500.00 Dh"));
  QAccessibleInterface* chart = nullptr;
  // The chart is found by its role, keeping the last such node, because its name is only checked
  // afterwards. On failure, the message prints the description the chart had.
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    for (QAccessibleInterface* node : ScreenReader::reachable())
      if (node->role() == QAccessible::Chart) chart = node;
    return chart && chart->text(QAccessible::Description).contains("mars : 1500.00 Dh");
  })) << (chart ? chart->text(QAccessible::Description).toStdString() : "no chart");
  EXPECT_EQ(chart->text(QAccessible::Name), "Évolution des Revenus");
}

}  // namespace
}  // namespace corvane::test
