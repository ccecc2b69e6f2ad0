/*
 * Tests the desktop payments screen on a fixture that seeds documents with add, opens the screen
 * and reads back the backend. It covers ordering by creation date, the search filter and the count
 * in the header subtitle, editing through the dialog, the look of payment types, the width of the
 * method line, PDF receipts, deletion with its receipts, and how load and delete failures are
 * reported. FaultyDatabase makes one operation on one collection fail. Stdout is captured around
 * the steps that write to the console.
 */
#include <QDir>
#include <QFile>

#include "FaultyDatabase.h"
#include "PaymentsScreenFixture.h"
#include "PdfProbe.h"
#include "TestDesktop.h"
#include "desktop_ui/payments/PaymentTypeLook.h"
#include "records/PaymentRecord.h"
#include "records/ReceiptRecord.h"
#include "services/AppServices.h"
#include "ui/GlassPanel.h"
#include "ui/SectionHeader.h"
#include "ui/TextField.h"

namespace corvane::test {
namespace {

using PaymentsScreenTest = PaymentsScreenFixture;

// Ids in the order the screen lists them, for comparison with the ids add returned.
QStringList ids(const QList<QVariantMap>& records) {
  QStringList shown;
  for (const QVariantMap& record : records) shown << record.value("id").toString();
  return shown;
}

// The subtitle of a SectionHeader found under the screen carries the payment count.
QString subtitle(app::DesktopPaiementsScreen* screen) {
  return screen->findChild<ui::SectionHeader*>()->subtitle();
}

// Of 24 payments, those with i % 3 == 2 have no date, those with i % 3 == 1 share a date string,
// and the rest get stamp(1000 + i). Prepending puts the largest argument first: for i = 21, 18,
// ..., 0 that gives eight stamped ids first, and the eight undated ids must fill the last eight
// places.
TEST_F(PaymentsScreenTest, ListsMixedDatesNewestFirstWithMissingOnesLast) {
  QStringList newestFirst;
  QStringList missing;
  for (int i = 0; i < 24; ++i) {
    if (i % 3 == 2) {
      missing << add("payments", {{"montant", QStringLiteral("%1.00").arg(i)}});
    } else if (i % 3 == 1) {
      add("payments", {{"montant", "1.00"}, {"createdAt", "2026-07-01T10:00:00.000"}});
    } else {
      newestFirst.prepend(add("payments", {{"montant", "2.00"}, {"createdAt", stamp(1000 + i)}}));
    }
  }
  open();
  const QStringList shown = ids(screen->filteredPayments());
  ASSERT_EQ(shown.size(), 24);
  EXPECT_EQ(shown.mid(0, newestFirst.size()), newestFirst);
  // Set equality only, because the order among the undated payments is not checked.
  EXPECT_EQ(QSet<QString>(shown.end() - missing.size(), shown.end()),
            QSet<QString>(missing.begin(), missing.end()));
  EXPECT_EQ(subtitle(screen), "Gestion des paiements des appartements (24 paiements)");
  // The first card belongs to a stamped payment, all of which store 2.00.
  EXPECT_TRUE(UiDriver::visibleTexts(cards().first()).contains("2.00 DH"));
}

// A query of 2025 must match a year stored as text, a year stored as an integer and an amount
// whose text contains 2025, and must leave out the 2023 payment; the subtitle follows to 3. A
// lower-case b7 then finds the payment of apartment B7, whose card shows the number and floor.
TEST_F(PaymentsScreenTest, SearchFindsYearsAmountsAndApartmentNumbersAndTheCountFollows) {
  const QString apartment = add("apartments", {{"numero", "B7"}, {"etage", "2"}});
  const QString textYear = add("payments", {{"annee", "2025"}, {"montant", "10.00"}});
  const QString intYear = add("payments", {{"annee", 2025}, {"montant", 20.0}});
  const QString amount = add("payments", {{"annee", "2024"}, {"montant", "2025.00"}});
  const QString ofB7 =
      add("payments", {{"annee", "2023"}, {"montant", "5.00"}, {"appartementId", apartment}});
  open();

  UiDriver::type(screen->searchField()->field(), "2025");
  const QStringList found = ids(screen->filteredPayments());
  EXPECT_EQ(QSet<QString>(found.begin(), found.end()), QSet<QString>({textYear, intYear, amount}));
  EXPECT_EQ(subtitle(screen), "Gestion des paiements des appartements (3 paiements)");

  // Cleared first because type adds to whatever the field already holds.
  screen->searchField()->clear();
  UiDriver::type(screen->searchField()->field(), "b7");
  EXPECT_EQ(ids(screen->filteredPayments()), QStringList{ofB7});
  EXPECT_TRUE(UiDriver::visibleTexts(cardOf(ofB7)).contains("Apt B7 - Étage 2"));
}

// One edit: the texts typed into the amount and year fields, the values expected in the stored
// document, and the amount text expected on the card.
struct ModifyCase {
  const char* name;
  QString amount;
  QString year;
  QVariant storedAmount;
  QVariant storedYear;
  QString shownAmount;
};

void PrintTo(const ModifyCase& c, std::ostream* out) { *out << c.name; }

class PaymentsModifyTest : public PaymentsScreenFixture,
                           public testing::WithParamInterface<ModifyCase> {};

// The search 1500 narrows the list to the edited payment. After saving, the stored amount must be
// a double and the year a 64-bit integer, the month is emptied, methode and the null moisDebut are
// kept, and updatedAt becomes a timestamp. The query stays in the field while the list shows both
// payments again.
TEST_P(PaymentsModifyTest, StoresTheParsedValuesAndShowsTheWholeListWithTheQueryKept) {
  const QString id = add("payments", {{"montant", "1500.00"},
                                      {"mois", "03"},
                                      {"annee", "2025"},
                                      {"methode", "Espèces"},
                                      {"type", "mois"},
                                      {"moisDebut", QVariant()},
                                      {"createdAt", stamp(50)}});
  add("payments", {{"montant", "9.00"}, {"annee", "2024"}, {"createdAt", stamp(10)}});
  open();
  UiDriver::type(screen->searchField()->field(), "1500");
  ASSERT_EQ(screen->filteredPayments().size(), 1);

  chooseOption(id, "Modifier");
  ui::TextField* amount = nullptr;
  // The dialog opens asynchronously, so the field is polled for; the assignment inside the lambda
  // hands it out.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return (amount = UiDriver::findField("Montant (DH)")); }));
  // type appends, so the prefilled value is cleared before typing.
  amount->setText(QString());
  UiDriver::type(amount, GetParam().amount);
  ui::TextField* year = UiDriver::findField("Année");
  year->setText(QString());
  UiDriver::type(year, GetParam().year);
  // Emptying the month field makes the stored mois an empty string.
  UiDriver::findField("Mois")->setText(QString());
  UiDriver::click(dialogButton("Sauvegarder"));

  ASSERT_TRUE(waitForMessage("Paiement modifié avec succès"));
  const QVariantMap stored = backend.storedDocument("payments", id);
  EXPECT_EQ(stored.value("montant"), GetParam().storedAmount);
  EXPECT_EQ(stored.value("montant").typeId(), QMetaType::Double);
  EXPECT_EQ(stored.value("annee"), GetParam().storedYear);
  EXPECT_EQ(stored.value("annee").typeId(), QMetaType::LongLong);
  EXPECT_EQ(stored.value("mois"), QString());
  EXPECT_EQ(stored.value("methode"), QStringLiteral("Espèces"));
  EXPECT_TRUE(stored.contains("moisDebut"));
  EXPECT_TRUE(platform::isTimestamp(stored.value("updatedAt")));

  // The list reloads after the save; the wait is for both payments to be back.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return screen->filteredPayments().size() == 2; }));
  EXPECT_EQ(screen->searchField()->text(), "1500");
  EXPECT_TRUE(UiDriver::visibleTexts(cardOf(id)).contains(GetParam().shownAmount));
}

// Cases: an amount with a decimal comma is stored as 0.0, an exponent is read as 1000, blanks
// around both values are dropped, and an empty year is stored as 2026. Stored doubles show with
// one decimal, as in 1000.0 DH.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentsModifyTest,
    testing::Values(ModifyCase{"DecimalCommaIsZero", "1500,50", "2025", 0.0, 2025, "0.0 DH"},
                    ModifyCase{"Exponent", "1e3", "2024", 1000.0, 2024, "1000.0 DH"},
                    ModifyCase{"BlanksAround", " 12.5 ", " 2023 ", 12.5, 2023, "12.5 DH"},
                    ModifyCase{"EmptyYearIsThisYear", "7", "", 7.0, 2026, "7.0 DH"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaymentsScreenTest, TypesLookByTheirLowerCaseAndAbsentOnesAreGrey) {
  const QString capitalised = add("payments", {{"type", "Periode"}, {"createdAt", stamp(3)}});
  const QString lower = add("payments", {{"type", "periode"}, {"createdAt", stamp(2)}});
  const QString absent = add("payments", {{"createdAt", stamp(1)}});
  open();
  // The first GlassPanel in a card is taken as the type circle.
  const auto circleColour = [this](const QString& id) {
    // rgb() leaves alpha out of the comparison.
    return cardOf(id)->findChildren<ui::GlassPanel*>().first()->decoration().color.rgb();
  };
  EXPECT_EQ(circleColour(capitalised), QColor::fromRgba(0xFFFB8C00).rgb());
  EXPECT_EQ(circleColour(absent), QColor::fromRgba(0xFF757575).rgb());
  EXPECT_TRUE(UiDriver::visibleTexts(cardOf(lower)).contains("PERIODE"));
  EXPECT_TRUE(UiDriver::visibleTexts(cardOf(absent)).contains("N/A"));
  EXPECT_TRUE(UiDriver::visibleTexts(cardOf(absent)).contains("Appartement N/A") == false);
}

// What a one-line label of a card shows: its text cut to the label's width, as it paints it.
QString shownText(const QLabel* label) {
  // Uses the label's own font metrics and contents width, so the result matches what it paints; a
  // text that fits comes back unchanged.
  return label->fontMetrics().elidedText(label->text(), Qt::ElideRight,
                                         label->contentsRect().width());
}

// One payment has a short method, the other one twenty "Virement bancaire" long. At each of three
// widths the method line must be wider than 100 pixels and end before the MOIS chip. The long
// method must end in the ellipsis U+2026, and the short one must show whole.
TEST_F(PaymentsScreenTest, TheMethodLineTakesTheRowsWidthAtEveryWindowWidth) {
  const QString transfer = QStringLiteral("Virement bancaire ").repeated(20).trimmed();
  const platform::Timestamp now = clock->now();
  // Built with PaymentRecord::asAdded, the same record the program itself stores.
  add("payments", app::PaymentRecord::asAdded(
                      {"apt", "1500.00", "03", "2026", {}, {}, "mois", "Chèque"}, user.uid, now));
  add("payments", app::PaymentRecord::asAdded(
                      {"apt", "900.00", "04", "2026", {}, {}, "mois", transfer}, user.uid, now));
  open();
  ASSERT_EQ(cards().size(), 2);

  for (const int width : {640, 1280, 1920}) {
    SCOPED_TRACE(width);
    // Each new width must change the first card's width, so the wait confirms the relayout before
    // anything is measured.
    const int before = cards().first()->width();
    window.resize(width, 900);
    ASSERT_TRUE(UiDriver::waitUntil([&] { return cards().first()->width() != before; }));
    for (app::AnimatedPaymentCard* card : cards()) {
      const QString method = card->payment().value("methode").toString();
      QLabel* line = UiDriver::findLabel("Méthode: " + method, card);
      ASSERT_TRUE(line);
      QLabel* chip = UiDriver::findLabel("MOIS", card);
      // In card coordinates, so its right edge compares with the chip's left x.
      const QRect placed(line->mapTo(card, QPoint()), line->size());
      EXPECT_GT(placed.width(), 100);
      EXPECT_LT(placed.right(), chip->mapTo(card, QPoint()).x());
      if (method == transfer) {
        EXPECT_TRUE(shownText(line).startsWith("Méthode: Virement bancaire"));
        EXPECT_TRUE(shownText(line).endsWith(QChar(0x2026)));
      } else {
        EXPECT_EQ(shownText(line), "Méthode: Chèque");
      }
    }
  }
}

// Creates the Documents folder under the backend's data folder and installs a TestDesktop there,
// which records the files it is asked to open.
class PaymentsPdfTest : public PaymentsScreenFixture {
 protected:
  PaymentsPdfTest() { QDir().mkpath(documents); }

  // Receipts are expected at Documents/recu_<id>.pdf.
  QString documentsFile(const QString& id) { return documents + "/recu_" + id + ".pdf"; }
  // Picks Générer PDF on the payment's card, waits for the success message, then returns the text
  // lines read from the written file.
  QStringList makePdf(const QString& id) {
    chooseOption(id, "Générer PDF");
    EXPECT_TRUE(waitForMessage("Reçu PDF généré avec succès!"));
    return PdfProbe::ofFile(documentsFile(id)).lines();
  }

  // Declared before desktop so it is set when install runs; the constructor body that creates the
  // folder runs after both.
  QString documents = backend.dataFolder() + "/Documents";
  std::shared_ptr<TestDesktop> desktop = TestDesktop::install(documents);
};

// A period with a null end year prints its start year for the end, and an apartment id with no
// document prints Non assigne. The second payment has no start or end year keys and an integer
// year, and its period must start at 02/2026.
TEST_F(PaymentsPdfTest, APeriodWithoutEndYearTakesTheYearAndAGoneApartmentPrintsNonAssigne) {
  const QString id = add("payments", {{"type", "periode"},
                                      {"mois", "01"},
                                      {"annee", "2025"},
                                      {"moisDebut", "01"},
                                      {"anneeDebut", "2025"},
                                      {"moisFin", "06"},
                                      {"anneeFin", QVariant()},
                                      {"montant", "900.00"},
                                      {"appartementId", "deleted"}});
  const QString single = add("payments", {{"type", "Periode"},
                                          {"mois", "02"},
                                          {"annee", 2026},
                                          {"moisDebut", "02"},
                                          {"moisFin", "04"}});
  open();
  const QString text = makePdf(id).join('\n');
  EXPECT_TRUE(text.contains("Pour: 01/2025 - 06/2025")) << text.toStdString();
  EXPECT_TRUE(text.contains("Appartement: Non assigne")) << text.toStdString();
  EXPECT_TRUE(text.contains("Montant paye: 900.00 DH")) << text.toStdString();

  // A second build replaces the same file, which "OUVRIR" then opens.
  ASSERT_TRUE(QFile::remove(documentsFile(id)));
  // Cleared before each build so waitForMessage sees the new message, not the previous one.
  ui::SnackBarMessenger::of(screen)->clear();
  makePdf(id);
  ASSERT_TRUE(QFile::exists(documentsFile(id)));
  // OUVRIR is the action shown with the success message; the desktop must be asked to open exactly
  // that one file.
  UiDriver::click(UiDriver::findButton("OUVRIR"));
  EXPECT_TRUE(
      UiDriver::waitUntil([&] { return desktop->opened == QStringList{documentsFile(id)}; }));
  EXPECT_EQ(QDir(documents).entryList(QDir::Files).size(), 1);

  ui::SnackBarMessenger::of(screen)->clear();
  EXPECT_TRUE(makePdf(single).join('\n').contains("Pour: 02/2026"));
}

// Deletion asks for confirmation with the amount, then removes the payment and the receipt whose
// paymentId matches, and keeps a receipt of another payment. The second payment has no receipt and
// still gets the same message.
TEST_F(PaymentsScreenTest, DeletesThePaymentWithItsReceiptsOnly) {
  const QString id = add("payments", {{"montant", "1500.00"}, {"createdAt", stamp(5)}});
  const QString alone = add("payments", {{"montant", "80.00"}, {"createdAt", stamp(4)}});
  const QString itsReceipt = add("receipts", {{"paymentId", id}});
  const QString otherReceipt = add("receipts", {{"paymentId", "another"}});
  open();

  chooseOption(id, "Supprimer");
  ASSERT_TRUE(UiDriver::waitUntil([] {
    return UiDriver::findLabel(
        "Êtes-vous sûr de vouloir supprimer ce paiement de 1500.00 DH?\n\nCette action ne peut "
        "pas être annulée.");
  }));
  UiDriver::click(dialogButton("Supprimer"));
  ASSERT_TRUE(waitForMessage("Paiement et reçu associé supprimés avec succès"));
  EXPECT_FALSE(backend.documentExists("payments", id));
  EXPECT_FALSE(backend.documentExists("receipts", itsReceipt));
  EXPECT_TRUE(backend.documentExists("receipts", otherReceipt));
  ASSERT_TRUE(
      UiDriver::waitUntil([&] { return ids(screen->filteredPayments()) == QStringList{alone}; }));

  ui::SnackBarMessenger::of(screen)->clear();
  chooseOption(alone, "Supprimer");
  UiDriver::click(dialogButton("Supprimer"));
  EXPECT_TRUE(waitForMessage("Paiement et reçu associé supprimés avec succès"));
}

// Payments as the program stores them: a single month keeps four null period keys, and a
// modification writes the amount as a number and the year as an integer.
TEST_F(PaymentsScreenTest, DeletesPaymentsInTheFormsTheProgramStoresThem) {
  const platform::Timestamp now = clock->now();
  const app::PaymentEntry month{"apt", "1500.00", "03", "2026", {}, {}, "mois", "Espèces"};
  const QString single = add("payments", app::PaymentRecord::asAdded(month, user.uid, now));
  const QString modified = add("payments", app::PaymentRecord::asAdded(month, user.uid, now));
  // Rewrites the second payment as a modification would, with a numeric amount and an integer
  // year.
  await(backend.unrestricted().update(
      "payments", modified,
      app::PaymentRecord::asModified({"1600", "04", "2026", "Virement", "mois"}, 2026, now)));
  QStringList receipts;
  // One receipt per payment, built with ReceiptRecord::asAdded for that payment's id.
  for (const QString& payment : {single, modified}) {
    receipts << add("receipts",
                    app::ReceiptRecord::asAdded(month, user.uid, {"1", payment, {}, {}, now, now}));
  }
  open();

  for (const QString& id : {single, modified}) {
    SCOPED_TRACE(id.toStdString());
    // Cleared on each pass so the second wait cannot match the first success message.
    ui::SnackBarMessenger::of(screen)->clear();
    chooseOption(id, "Supprimer");
    UiDriver::click(dialogButton("Supprimer"));
    ASSERT_TRUE(waitForMessage("Paiement et reçu associé supprimés avec succès"))
        << message().toStdString();
    EXPECT_FALSE(backend.documentExists("payments", id));
  }
  for (const QString& receipt : receipts) EXPECT_FALSE(backend.documentExists("receipts", receipt));
}

// A screen-reader user reaches the same deletion through named controls and their press actions.
TEST_F(PaymentsScreenTest, TheDeletionRunsFromAccessibilityActionsAlone) {
  const QString id = add("payments", {{"montant", "1500.00"}, {"createdAt", stamp(5)}});
  open();

  // The card is found by its accessible name, the amount text, and pressed through its
  // accessibility action, after which a Supprimer control appears.
  ASSERT_TRUE(UiDriver::pressAccessibly(UiDriver::findAccessible("1500.00 DH", &window)));
  QWidget* remove = nullptr;
  ASSERT_TRUE(
      UiDriver::waitUntil([&] { return (remove = UiDriver::findAccessible("Supprimer")); }));
  ASSERT_TRUE(UiDriver::pressAccessibly(remove));
  QWidget* confirm = nullptr;
  // The confirm button is searched only inside the topmost modal, and only when that modal is a
  // ModalDialog, so the first Supprimer control is not picked again.
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    ui::ModalRoute* top = ui::ModalRoute::topmostOver(&window);
    return top && qobject_cast<ui::ModalDialog*>(top) &&
           (confirm = UiDriver::findAccessible("Supprimer", top));
  }));
  ASSERT_TRUE(UiDriver::pressAccessibly(confirm));
  EXPECT_TRUE(waitForMessage("Paiement et reçu associé supprimés avec succès"));
  EXPECT_FALSE(backend.documentExists("payments", id));
  // An Actualiser press must leave the list empty.
  EXPECT_TRUE(UiDriver::pressAccessibly(UiDriver::findAccessible("Actualiser", &window)));
  EXPECT_TRUE(UiDriver::waitUntil([&] { return screen->filteredPayments().isEmpty(); }));
}

// With receipt removal failing, the payment is already gone when the error arrives. The receipt
// stays, the error shows on screen and on stdout with its code in brackets, and the list still
// holds the payment.
TEST_F(PaymentsScreenTest, AFailureAfterThePaymentsDeletionKeepsTheReceiptsAndTheList) {
  const QString id = add("payments", {{"montant", "1500.00"}});
  const QString receipt = add("receipts", {{"paymentId", id}});
  open();
  FaultyDatabase::install()->fail(FaultyDatabase::Operation::Remove, "receipts");

  // Capture starts before the click and ends after the wait, because the line is written during
  // the deletion.
  testing::internal::CaptureStdout();
  chooseOption(id, "Supprimer");
  UiDriver::click(dialogButton("Supprimer"));
  const bool shown = waitForMessage("Erreur lors de la suppression: [unavailable] offline");
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(shown) << message().toStdString();
  EXPECT_NE(console.find("Error deleting payment: [unavailable] offline"), std::string::npos);
  EXPECT_FALSE(backend.documentExists("payments", id));
  EXPECT_TRUE(backend.documentExists("receipts", receipt));
  EXPECT_EQ(ids(screen->filteredPayments()), QStringList{id});
}

// A failing payments query gives an empty list with its empty-state label and a line on stdout,
// but no on-screen message.
TEST_F(PaymentsScreenTest, AFailedLoadEmptiesTheListAndSaysSoOnTheConsoleOnly) {
  add("payments", {{"montant", "1.00"}});
  FaultyDatabase::install()->fail(FaultyDatabase::Operation::Query, "payments");
  testing::internal::CaptureStdout();
  open();
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("Error loading payments: [unavailable] offline"), std::string::npos);
  EXPECT_TRUE(screen->filteredPayments().isEmpty());
  EXPECT_TRUE(UiDriver::findLabel("Aucun paiement trouvé", screen));
  EXPECT_TRUE(message().isEmpty());
}

}  // namespace
}  // namespace corvane::test
