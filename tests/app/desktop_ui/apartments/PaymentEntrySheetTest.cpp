// The payment entry sheet opened from an apartment's options, driven as a user drives it, over
// the embedded store: what it works out and shows, what it stores, the receipt's PDF, failures.

#include <QDir>
#include <QFile>
#include <QPromise>

#include "ApartmentsFixture.h"
#include "FaultyDatabase.h"
#include "desktop_ui/apartments/PaymentEntrySheet.h"
#include "local/LocalDesktopServices.h"
#include "records/ReceiptRecord.h"
#include "ui/SelectField.h"

namespace corvane::test {
namespace {

using app::collections::kPayments;
using app::collections::kReceipts;

// The embedded desktop with a Documents folder of the test's choosing, writes the test may hold
// back, and a record of what it was asked to open.
class SheetDesktop : public platform::local::LocalDesktopServices {
 public:
  // The documents folder is public and tests change it between saves; clearing it leaves no folder
  // at all.
  explicit SheetDesktop(QString documents) : documents(std::move(documents)) {}
  QString documentsFolder() const override { return documents; }
  // When holdWrites is set, returns the future of a fresh promise and keeps the real write for
  // releaseWrite, so a test can act while the receipt's file is still pending. Each held call
  // replaces the previous one.
  QFuture<void> writeFile(const QString& path, const QByteArray& bytes) override {
    if (!holdWrites) return LocalDesktopServices::writeFile(path, bytes);
    held = std::make_shared<QPromise<void>>();
    held->start();
    // The path and bytes are captured by value, so the write can run after the caller's arguments
    // are gone.
    heldWrite = [this, path, bytes] { await(LocalDesktopServices::writeFile(path, bytes)); };
    return held->future();
  }
  // Needs a held write. The file is written before the promise finishes, so whatever waits on the
  // future finds it in place.
  void releaseWrite() {
    heldWrite();
    held->finish();
  }
  // Records the path and reports success without opening anything, so tests can check what the
  // sheet asked to open.
  QFuture<bool> openFile(const QString& path) override {
    opened << path;
    return QtFuture::makeReadyFuture(true);
  }

  QString documents;
  bool holdWrites = false;
  std::shared_ptr<QPromise<void>> held;
  std::function<void()> heldWrite;
  QStringList opened;
};

class PaymentSheet : public ApartmentsFixture {
 protected:
  // Replaces only the desktop in the installed services, keeping the rest, with a Documents folder
  // inside the backend's data folder.
  PaymentSheet() {
    desktop = std::make_shared<SheetDesktop>(backend.dataFolder() + "/Documents");
    app::AppServices installed = app::services();
    installed.desktop = desktop;
    app::installServices(installed);
  }

  // Opens the sheet of apartment 12 from its card's options.
  void openSheet(QVariantMap apartment = {{"proprietaire", "Alami"}}) {
    apartmentId = seedApartment("12", "3", apartment);
    open();
    UiDriver::click(card("12"));
    QAbstractButton* payments = nullptr;
    ASSERT_TRUE(UiDriver::waitUntil(
        [&] { return topRoute() && (payments = UiDriver::findButton("Paiements", topRoute())); }));
    UiDriver::click(payments);
    ASSERT_TRUE(
        UiDriver::waitUntil([&] { return (sheet = form().sheet()) && sheet->isVisible(); }));
  }
  app::PaymentForm& form() { return state()._paymentForm; }
  ui::ModalRoute* sheetRoute() { return ui::ModalRoute::of(sheet); }

  // Opens a selector's picker and taps one of its entries.
  void choose(const QString& selector, const QString& entry) {
    // The selector is found by its current text, its placeholder until something has been chosen.
    QAbstractButton* field = UiDriver::findButton(selector, sheet);
    ASSERT_NE(field, nullptr) << selector.toStdString();
    UiDriver::click(field);
    QAbstractButton* row = nullptr;
    ASSERT_TRUE(UiDriver::waitUntil([&] {
      // A route other than the sheet's on top means the picker is open.
      return topRoute() != sheetRoute() && (row = UiDriver::findButton(entry, topRoute()));
    })) << entry.toStdString();
    UiDriver::click(row);
    // The choice lands once the picker's answer is read, after the picker has closed.
    ASSERT_TRUE(UiDriver::waitUntil([&] {
      // Polls until the sheet is on top again and the selector shows the entry.
      return topRoute() == sheetRoute() && field->text() == entry;
    })) << entry.toStdString();
  }
  void pressInSheet(const QString& label) {
    QAbstractButton* button = UiDriver::findButton(label, sheet);
    ASSERT_NE(button, nullptr) << label.toStdString();
    UiDriver::click(button);
  }
  QString amount() { return UiDriver::findField("Montant (DH)", sheet)->text(); }
  bool shows(const QString& text) { return UiDriver::findLabel(text, sheet) != nullptr; }
  // True only when both selectors show their placeholders and the notes and amount are empty,
  // which is how the tests recognise an emptied form.
  bool showsPlaceholders() {
    for (const char* placeholder :
         {"Sélectionner le type de paiement", "Sélectionner la méthode de paiement"}) {
      if (!UiDriver::findButton(placeholder, sheet)) return false;
    }
    return UiDriver::findField("Notes", sheet)->text().isEmpty() && amount().isEmpty();
  }

  QList<platform::DocumentSnapshot> documentsOf(const QString& collection) {
    return await(backend.unrestricted().runQuery(
                     platform::Query{collection, {{app::keys::kUserId, user.uid}}, std::nullopt}))
        .documents;
  }
  // Chooses one month, March 2025, paid in cash unless told otherwise.
  void fillMarch(const QString& method = "Espèces") {
    choose("Sélectionner le type de paiement", "Mois unique");
    choose("Sélectionner le mois", "Mars");
    choose("Sélectionner l'année", "2025");
    if (!method.isEmpty()) choose("Sélectionner la méthode de paiement", method);
    messenger()->clear();  // the computed amount's message would hold back the save's
  }
  bool savedAndMessage(const QString& text) {
    // Also waits for saving to end, so the store and the form are checked after the whole save.
    return waitForMessage(text) && UiDriver::waitUntil([&] { return !form().isSaving(); });
  }

  std::shared_ptr<SheetDesktop> desktop;
  QString apartmentId;
  app::PaymentEntrySheet* sheet = nullptr;
};

// Separates a key stored with null from a key that is missing.
bool isStoredNull(const QVariantMap& document, const QString& key) {
  return document.contains(key) && document.value(key).isNull();
}

TEST_F(PaymentSheet, WorksOutAPeriodFromItsEndsAndRecomputesOnlyWhenAsked) {
  // Dues given as letters count as 1500 a month over a period and 0 for a single month.
  openSheet({{"charges", "abc"}});
  choose("Sélectionner le type de paiement", "Période");
  // With no ends chosen yet the period has 0 months, hence 0.00.
  ASSERT_TRUE(waitForMessage("Montant calculé: 0.00 DH"));
  EXPECT_EQ(UiDriver::findField("Montant (DH)", sheet)->decoration().hintText,
            "Montant calculé selon la période");
  choose("Mois début", "Novembre");
  choose("Année début", "2024");
  // The period summary appears only once both ends are chosen.
  EXPECT_FALSE(shows("Période sélectionnée:"));
  choose("Mois fin", "Février");
  choose("Année fin", "2025");
  EXPECT_EQ(amount(), "6000.00");  // letters count as 1500 a month over a period
  EXPECT_TRUE(shows("Période sélectionnée:"));
  EXPECT_TRUE(shows("Du Novembre 2024 au Février 2025"));
  EXPECT_TRUE(shows("Durée: 4 mois"));

  // Changing the start updates the duration to 3 months but keeps the amount until Calculer is
  // pressed: 3 × 1500 gives 4500.00.
  choose("Mois début", "Décembre");  // the start chosen last changes nothing by itself
  EXPECT_TRUE(shows("Durée: 3 mois"));
  EXPECT_EQ(amount(), "6000.00");
  messenger()->clear();
  pressInSheet("Calculer automatiquement");
  EXPECT_EQ(amount(), "4500.00");
  EXPECT_TRUE(waitForMessage("Montant calculé: 4500.00 DH"));

  choose("Période", "Mois unique");  // back to one month: the end is dropped, the start kept
  EXPECT_EQ(amount(), "0.00");       // letters give nothing for one month
  EXPECT_EQ(form()._moisFinController.text(), "");
  EXPECT_EQ(form()._anneeFinController.text(), "");
  EXPECT_NE(UiDriver::findButton("Décembre", sheet), nullptr);
  EXPECT_NE(UiDriver::findButton("2024", sheet), nullptr);
  // The start month and year stay as the single month's choices, while the period's start selector
  // disappears.
  EXPECT_EQ(UiDriver::findButton("Mois début", sheet), nullptr);
}

TEST_F(PaymentSheet, StoresAMonthWithoutMethodAndItsReceiptAndOpensItsPdf) {
  openSheet({{"proprietaire", "Alami"}});
  // The type selector works from a screen reader's press action too.
  QAccessibleInterface* type = QAccessible::queryAccessibleInterface(
      UiDriver::findButton("Sélectionner le type de paiement", sheet));
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->actionInterface(), nullptr);
  type->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QAbstractButton* month = nullptr;
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return topRoute() != sheetRoute() && (month = UiDriver::findButton("Mois unique")); }));
  UiDriver::click(month);
  // The apartment has no dues, so one month falls back to 1500.
  ASSERT_TRUE(waitForMessage("Montant calculé: 1500.00 DH"));
  choose("Sélectionner le mois", "Mars");
  choose("Sélectionner l'année", "2025");
  messenger()->clear();
  UiDriver::type(UiDriver::findField("Notes", sheet), "porte bleue");

  testing::internal::CaptureStdout();
  pressInSheet("Enregistrer");
  ASSERT_TRUE(savedAndMessage("Paiement et reçu PDF créés avec succès!"));
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("Current Firebase user: " + user.uid.toStdString() +
                         "\n"
                         "Payment userId: " +
                         user.uid.toStdString() +
                         "\n"
                         "User authenticated: true\n"),
            std::string::npos)
      << console;

  const QList<platform::DocumentSnapshot> payments = documentsOf(kPayments);
  ASSERT_EQ(payments.size(), 1);
  const QVariantMap payment = payments.first().data;
  // Twelve keys in all, so any added or missing field fails the test.
  EXPECT_EQ(payment.size(), 12);
  EXPECT_EQ(payment.value("montant"), "1500.00");
  EXPECT_EQ(payment.value("mois"), "03");
  EXPECT_EQ(payment.value("annee"), "2025");
  EXPECT_EQ(payment.value("type"), "mois");
  EXPECT_EQ(payment.value("appartementId"), apartmentId);
  for (const char* key : {"methode", "moisDebut", "anneeDebut", "moisFin", "anneeFin"})
    EXPECT_TRUE(isStoredNull(payment, key)) << key;

  const QList<platform::DocumentSnapshot> receipts = documentsOf(kReceipts);
  ASSERT_EQ(receipts.size(), 1);
  const QVariantMap receipt = receipts.first().data;
  EXPECT_EQ(receipt.value("paymentId"), payments.first().id);
  // The payment stores a null method while the receipt shows "Non spécifié".
  EXPECT_EQ(receipt.value("methode"), "Non spécifié");
  EXPECT_EQ(receipt.value("periode"), "03/2025");
  EXPECT_EQ(receipt.value("appartementInfo"), "Appartement 12 - Alami");
  EXPECT_EQ(receipt.value("syndicName"), "Syndic");
  for (const QVariantMap& stored : {payment, receipt}) {
    // The typed notes appear in no stored value of either document.
    for (const QVariant& value : stored) EXPECT_NE(value.toString(), "porte bleue");
  }
  const QString path =
      desktop->documents + "/recu_" + receipt.value("receiptNumber").toString() + ".pdf";
  EXPECT_TRUE(QFile::exists(path));

  EXPECT_TRUE(showsPlaceholders());  // the sheet stays open, emptied
  EXPECT_EQ(topRoute(), sheetRoute());
  QAbstractButton* openPdf = UiDriver::findButton("OUVRIR", messenger()->currentView());
  ASSERT_NE(openPdf, nullptr);
  UiDriver::click(openPdf);
  EXPECT_TRUE(UiDriver::waitUntil([&] { return desktop->opened == QStringList{path}; }));
  // The apartment's card shows the payment just stored.
  EXPECT_TRUE(UiDriver::waitUntil(
      [&] { return card("12") && card("12")->lastPaymentLabel() == QString("03 2025"); }));
}

TEST_F(PaymentSheet, RefusesToSaveWithoutMonthOrYearAndStoresNothing) {
  openSheet();
  pressInSheet("Calculer automatiquement");
  ASSERT_TRUE(waitForMessage("Montant calculé: 0.00 DH"));
  messenger()->clear();
  pressInSheet("Enregistrer");
  // Saving is refused because the month and year are missing, even though the amount is filled.
  ASSERT_TRUE(waitForMessage("Veuillez remplir au moins le montant, le mois et l'année"));
  EXPECT_TRUE(documentsOf(kPayments).isEmpty());
  EXPECT_EQ(topRoute(), sheetRoute());
}

TEST_F(PaymentSheet, AnEndBeforeTheStartGivesNothingAndStillSaves) {
  openSheet();
  choose("Sélectionner le type de paiement", "Période");
  choose("Mois début", "Juin");
  choose("Année début", "2025");
  choose("Mois fin", "Mars");
  choose("Année fin", "2025");
  // June to March 2025 gives 0 months, and the save still goes through with amount 0.00 and both
  // ends stored as chosen.
  EXPECT_TRUE(shows("Durée: 0 mois"));
  EXPECT_EQ(amount(), "0.00");
  messenger()->clear();
  pressInSheet("Enregistrer");
  ASSERT_TRUE(savedAndMessage("Paiement et reçu PDF créés avec succès!"));
  const QVariantMap payment = documentsOf(kPayments).value(0).data;
  EXPECT_EQ(payment.value("montant"), "0.00");
  EXPECT_EQ(payment.value("moisDebut"), "06");
  EXPECT_EQ(payment.value("moisFin"), "03");
  EXPECT_EQ(documentsOf(kReceipts).value(0).data.value("periode"), "06/2025 - 03/2025");
}

TEST_F(PaymentSheet, APdfThatCannotBeWrittenKeepsBothDocumentsAndSaysSoInOrange) {
  enum class Fault { NoDocumentsFolder, FileInTheWay };
  // The first pass has no documents folder; the second reuses the open sheet and puts a folder
  // where the PDF would go. Each pass saves once, hence two of each document at the end.
  for (const Fault fault : {Fault::NoDocumentsFolder, Fault::FileInTheWay}) {
    SCOPED_TRACE(static_cast<int>(fault));
    if (fault == Fault::NoDocumentsFolder) {
      desktop->documents.clear();
      openSheet();
    } else {
      desktop->documents = backend.dataFolder() + "/Documents";
      // The receipt number comes from the clock, which stands still: block that file's place.
      const QString number = app::ReceiptRecord::receiptNumber(clock->now());
      // mkpath makes a folder named like the PDF, with a child inside, so the file cannot be
      // written at that path.
      ASSERT_TRUE(QDir().mkpath(desktop->documents + "/recu_" + number + ".pdf/locked"));
      messenger()->clear();
    }
    fillMarch();
    testing::internal::CaptureStdout();
    pressInSheet("Enregistrer");
    ASSERT_TRUE(
        savedAndMessage("Paiement enregistré avec succès! (Erreur lors de la création du PDF)"));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("PDF generation error: "),
              std::string::npos);
    EXPECT_TRUE(showsPlaceholders());
  }
  EXPECT_EQ(documentsOf(kPayments).size(), 2);
  EXPECT_EQ(documentsOf(kReceipts).size(), 2);
}

TEST_F(PaymentSheet, AReceiptThatCannotBeStoredLeavesThePaymentAndTheForm) {
  openSheet();
  fillMarch("Chèque");
  // Only adding receipts fails: the payment is stored, while the form keeps its values and no PDF
  // is written.
  FaultyDatabase::install()->fail(FaultyDatabase::Operation::Add, kReceipts);
  pressInSheet("Enregistrer");
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return messenger()->currentText().startsWith("Erreur lors de l'enregistrement: "); }));
  EXPECT_TRUE(UiDriver::waitUntil([&] { return topRoute() == sheetRoute(); }));
  EXPECT_EQ(documentsOf(kPayments).size(), 1);
  EXPECT_TRUE(documentsOf(kReceipts).isEmpty());
  EXPECT_NE(UiDriver::findButton("Mars", sheet), nullptr);
  EXPECT_NE(UiDriver::findButton("Chèque", sheet), nullptr);
  EXPECT_EQ(amount(), "1500.00");
  EXPECT_TRUE(QDir(desktop->documents).isEmpty());
}

TEST_F(PaymentSheet, ASecondPressWhileTheReceiptIsWrittenStoresNothingMore) {
  openSheet();
  fillMarch();
  desktop->holdWrites = true;
  pressInSheet("Enregistrer");
  // A held write and the sheet on top mean the save has reached the PDF, so the second press lands
  // during it.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return desktop->held && topRoute() == sheetRoute(); }));
  pressInSheet("Enregistrer");
  desktop->releaseWrite();
  ASSERT_TRUE(savedAndMessage("Paiement et reçu PDF créés avec succès!"));
  EXPECT_EQ(documentsOf(kPayments).size(), 1);
  EXPECT_EQ(documentsOf(kReceipts).size(), 1);
}

TEST_F(PaymentSheet, ClosingKeepsTheValuesUntilTheNextOpening) {
  openSheet();
  fillMarch();
  pressInSheet("Annuler");
  ASSERT_TRUE(noRouteOpen());
  // Closing keeps the controllers' values; the sheet shows placeholders again only when it is
  // opened the next time.
  EXPECT_EQ(form()._moisController.text(), "03");
  EXPECT_EQ(form()._methodeController.text(), "Espèces");
  UiDriver::click(card("12"));
  QAbstractButton* payments = nullptr;
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return topRoute() && (payments = UiDriver::findButton("Paiements", topRoute())); }));
  UiDriver::click(payments);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return (sheet = form().sheet()) && sheet->isVisible(); }));
  EXPECT_TRUE(showsPlaceholders());
}

}  // namespace
}  // namespace corvane::test
