/*
 * Drives the receipts screen end to end inside a real widget window, against an in-memory test
 * backend, a fixed test clock and a test desktop whose documents folder receives the generated
 * PDFs. Each test seeds records through the fixture's add, which stamps them with the signed-in
 * user's id. It then calls open, which builds the screen and waits for loading to finish, and only
 * after that inspects cards, the search field, the header subtitle and snack-bar messages. Card
 * actions are reached through focus and the accessibility press action, and dialogs are answered
 * through the topmost modal route, so the tests follow the path a keyboard or screen-reader user
 * takes.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "FaultyDatabase.h"
#include "PdfProbe.h"
#include "TestBackend.h"
#include "TestClock.h"
#include "TestDesktop.h"
#include "UiDriver.h"
#include "desktop_ui/cards/AnimatedReceiptCard.h"
#include "desktop_ui/receipts/DesktopRecusScreen.h"
#include "platform/Value.h"
#include "theme/AppTheme.h"
#include "ui/IconButton.h"
#include "ui/LazyRecordView.h"
#include "ui/ModalRoute.h"
#include "ui/SearchField.h"
#include "ui/SectionHeader.h"
#include "ui/SnackBarMessenger.h"

namespace corvane::test {
namespace {

// Collects each record's "id" as text, keeping list order, so a screen's filtered receipts can be
// compared as an ordered list of ids.
QStringList ids(const QList<QVariantMap>& records) {
  QStringList shown;
  for (const QVariantMap& record : records) shown << record.value("id").toString();
  return shown;
}

// Members are initialised in declaration order, so documents can call backend.dataFolder(),
// desktop is installed on that folder, and windowLayout is parented to the window declared just
// above it. screen stays null until open runs.
class ReceiptsScreenTest : public testing::Test {
 protected:
  TestBackend backend;
  // Every "today" the tests expect, on cards and in the PDF date line, is this clock's date, not
  // the machine's.
  std::shared_ptr<TestClock> clock =
      std::make_shared<TestClock>(QDateTime(QDate(2026, 7, 14), QTime(9, 30)));
  platform::AuthUser user;
  QString documents = backend.dataFolder() + "/Documents";
  std::shared_ptr<TestDesktop> desktop = TestDesktop::install(documents);
  QWidget window;
  QVBoxLayout* windowLayout = new QVBoxLayout(&window);
  app::DesktopRecusScreen* screen = nullptr;

  // The documents folder is created before any test asks the screen to write a PDF into it.
  ReceiptsScreenTest() {
    app::AppTheme::darkTheme().applyTo(*qApp);
    QDir().mkpath(documents);
    backend.setClock(clock);
    user = backend.signInNewAccount(QStringLiteral("syndic@exemple.fr"), QStringLiteral("secret"));
    window.resize(1100, 900);
  }

  // values is taken by copy so the owner id can be inserted; any userId the caller passed is
  // overwritten. await blocks until the write finishes and returns the new document's id.
  QString add(const QString& collection, QVariantMap values) {
    values.insert("userId", user.uid);
    return await(backend.unrestricted().add(collection, values));
  }

  void storeSettings(const QVariantMap& details) {
    // Merge keeps the user document's other fields while the syndic details are written into it.
    await(backend.unrestricted().set("users", user.uid, details, platform::SetMode::Merge));
  }

  // Produces the stored Timestamp form of a local wall-clock time, as opposed to the plain ISO
  // text that some tests store on purpose.
  static QVariant at(const QDateTime& local) {
    return QVariant::fromValue(platform::Timestamp::fromDateTime(local));
  }

  void open() {
    screen = new app::DesktopRecusScreen();
    windowLayout->addWidget(screen);
    UiDriver::showActive(&window);
    ASSERT_TRUE(UiDriver::waitUntil([this] { return !screen->isLoading(); }));
    // A later read of the same store comes back after the screen's apartment read.
    await(backend.database().runQuery(
        backend.database().collection("apartments").query().where("userId", user.uid)));
    // A second round of event processing runs events that the handlers of the first round posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  app::AnimatedReceiptCard* cardOf(const QString& id) const {
    // The cast relies on every card in this screen's list being an AnimatedReceiptCard.
    return static_cast<app::AnimatedReceiptCard*>(screen->list()->cardFor(id));
  }

  // Empty when no snack bar is showing, which the cancel test relies on.
  QString message() const { return ui::SnackBarMessenger::of(screen)->currentText(); }
  bool waitForMessage(const QString& text) {
    // Polls for an exact match, so a different message does not end the wait early; it returns
    // false only on timeout.
    return UiDriver::waitUntil([&] { return message() == text; });
  }

  // The button of the dialog on top, not a card's of the same name under it.
  QAbstractButton* dialogButton(const QString& text) const {
    return UiDriver::findButton(text, ui::ModalRoute::topmostOver(&window));
  }

  // Reaches the card's action as a keyboard and screen-reader user does: the focus on the card
  // opens its action area, and the button's press action runs it.
  void pressAction(const QString& id, const QString& name) {
    app::AnimatedReceiptCard* card = cardOf(id);
    // Clearing focus first makes setFocus deliver a fresh focus-in even when the card already held
    // focus, as on the second press in the regeneration test.
    card->clearFocus();
    card->setFocus(Qt::TabFocusReason);
    // Any name other than "Supprimer" selects the PDF button.
    ui::IconButton* button = name == "Supprimer" ? card->deleteButton() : card->pdfButton();
    ASSERT_TRUE(UiDriver::waitUntil([&] { return button->isVisible(); }));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    // Checking the accessible name confirms that the button picked above really carries the
    // requested label before it is pressed.
    ASSERT_EQ(accessible->text(QAccessible::Name), name);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  }
};

// Three dating styles: a stored Timestamp, an ISO text and no createdAt at all. The missing date
// counts as the clock's now, so that receipt sorts first and shows the clock's date, while the
// subtitle counts all three.
TEST_F(ReceiptsScreenTest, ReceiptsWithoutAReadableDateComeFirstAndShowToday) {
  const QString old =
      add("receipts",
          {{"receiptNumber", "1"}, {"createdAt", at(QDateTime(QDate(2025, 3, 5), QTime(8, 0)))}});
  const QString text =
      add("receipts", {{"receiptNumber", "2"}, {"createdAt", "2026-01-02T10:00:00"}});
  const QString missing = add("receipts", {{"receiptNumber", "3"}});
  open();
  EXPECT_EQ(ids(screen->filteredReceipts()), (QStringList{missing, text, old}));
  EXPECT_TRUE(UiDriver::visibleTexts(cardOf(missing)).contains("Créé le: 14/07/2026"));
  EXPECT_TRUE(UiDriver::visibleTexts(cardOf(old)).contains("Créé le: 05/03/2025"));
  EXPECT_EQ(screen->findChild<ui::SectionHeader*>()->subtitle(),
            "Gestion des reçus de paiement (3 reçus)");
}

// A stored appartementInfo wins over the lookup; without it the owner of the referenced apartment
// is shown; an id with no apartment falls back to "Propriétaire N/A". Searching for a looked-up
// owner finds nothing, because only stored texts are indexed, and the empty result shows the
// "Aucun reçu trouvé" label.
TEST_F(ReceiptsScreenTest, TheApartmentLineIsTheStoredTextElseTheOwnerLookedUp) {
  const QString apartment = add("apartments", {{"numero", "4"}, {"proprietaire", "Samira"}});
  const QString stored =
      add("receipts", {{"appartementInfo", "Appartement 4 - Karim"}, {"appartementId", apartment}});
  const QString lookedUp = add("receipts", {{"appartementId", apartment}});
  const QString gone = add("receipts", {{"appartementId", "deleted"}});
  open();
  EXPECT_TRUE(
      UiDriver::visibleTexts(cardOf(stored)).contains("Appartement: Appartement 4 - Karim"));
  EXPECT_TRUE(UiDriver::visibleTexts(cardOf(lookedUp)).contains("Appartement: Samira"));
  EXPECT_TRUE(UiDriver::visibleTexts(cardOf(gone)).contains("Appartement: Propriétaire N/A"));

  UiDriver::type(screen->searchField()->field(), "samira");
  EXPECT_TRUE(screen->filteredReceipts().isEmpty());
  EXPECT_TRUE(UiDriver::findLabel("Aucun reçu trouvé", screen));
}

TEST_F(ReceiptsScreenTest, DeletesTheReceiptAloneAndShowsTheWholeListWithTheQueryKept) {
  const QString payment = add("payments", {{"montant", "1500.00"}});
  const QString receipt =
      add("receipts",
          {{"receiptNumber", "1741170000123"}, {"paymentId", payment}, {"montant", "1500.00"}});
  const QString other = add("receipts", {{"receiptNumber", "99"}, {"montant", "20.00"}});
  const QString third = add("receipts", {{"receiptNumber", "98"}, {"montant", "1500.00"}});
  open();
  // "1500" matches the receipt and third through their amounts, but not other, whose amount is
  // 20.00.
  UiDriver::type(screen->searchField()->field(), "1500");
  ASSERT_EQ(screen->filteredReceipts().size(), 2);
  EXPECT_EQ(screen->findChild<ui::SectionHeader*>()->subtitle(),
            "Gestion des reçus de paiement (2 reçus)");

  pressAction(receipt, "Supprimer");
  ASSERT_TRUE(UiDriver::waitUntil([] {
    return UiDriver::findLabel("Êtes-vous sûr de vouloir supprimer le reçu N° 1741170000123 ?");
  }));
  UiDriver::click(dialogButton("Supprimer"));
  ASSERT_TRUE(waitForMessage("Reçu N° 1741170000123 supprimé avec succès!"))
      << message().toStdString();
  // Only the receipt is deleted; the linked payment document stays.
  EXPECT_FALSE(backend.documentExists("receipts", receipt));
  EXPECT_TRUE(backend.documentExists("payments", payment));
  // The reload shows the whole list again, the query still in the field.
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    const QStringList shown = ids(screen->filteredReceipts());
    return QSet<QString>(shown.begin(), shown.end()) == QSet<QString>({other, third});
  }));
  EXPECT_EQ(screen->searchField()->text(), "1500");
}

TEST_F(ReceiptsScreenTest, AnsweringAnnulerDeletesNothing) {
  // An empty receipt has no number, so the dialog shows "N/A" in its place.
  const QString receipt = add("receipts", {});
  open();
  pressAction(receipt, "Supprimer");
  ASSERT_TRUE(UiDriver::waitUntil(
      [] { return UiDriver::findLabel("Êtes-vous sûr de vouloir supprimer le reçu N° N/A ?"); }));
  UiDriver::click(dialogButton("Annuler"));
  // One round of event processing gives any queued deletion or message the chance to appear before
  // the checks run.
  QCoreApplication::processEvents();
  EXPECT_TRUE(backend.documentExists("receipts", receipt));
  EXPECT_TRUE(message().isEmpty());
}

TEST_F(ReceiptsScreenTest, RegenerationCopiesChangedDetailsOnceAndPrintsThem) {
  // All three stored syndic details on the receipt differ from these settings, so the first
  // regeneration must copy them.
  storeSettings({{"syndicName", "Syndic Atlas"},
                 {"syndicAddress", "1 rue Ibn Batouta"},
                 {"syndicCity", "Rabat"}});
  const QString receipt = add("receipts", {{"receiptNumber", "1741170000123"},
                                           {"montant", "1500.00"},
                                           {"periode", "03/2025"},
                                           {"syndicName", "Syndic"},
                                           {"syndicAddress", ""},
                                           {"syndicCity", "Tanger"},
                                           {"appartementId", "gone"}});
  open();
  int writes = 0;
  // Counts every snapshot of the receipt document; the first arrives as soon as listening starts,
  // so each write after that adds one.
  const platform::ListenerRegistration watch = backend.unrestricted().listenDocument(
      "receipts", receipt, &window, [&](const platform::DocumentSnapshot&) { ++writes; }, {});
  ASSERT_TRUE(UiDriver::waitUntil([&] { return writes == 1; }));  // the first snapshot

  pressAction(receipt, "Générer PDF");
  ASSERT_TRUE(waitForMessage("Reçu PDF régénéré avec succès!"));
  const QVariantMap stored = backend.storedDocument("receipts", receipt);
  EXPECT_EQ(stored.value("syndicName"), "Syndic Atlas");
  EXPECT_EQ(stored.value("syndicAddress"), "1 rue Ibn Batouta");
  EXPECT_EQ(stored.value("syndicCity"), "Rabat");
  // The PDF lands in the documents folder as recu_ followed by the receipt number.
  const QStringList lines = PdfProbe::ofFile(documents + "/recu_1741170000123.pdf").lines();
  const QString text = lines.join('\n');
  EXPECT_TRUE(text.contains("Rabat, le 14/07/2026")) << text.toStdString();
  // An apartment id with no apartment prints "Non assigne" in the PDF, unlike the card's
  // "Propriétaire N/A".
  EXPECT_TRUE(text.contains("Appartement: Non assigne")) << text.toStdString();
  // Exactly one write: the copied details.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return writes == 2; }));

  // Clearing the snack bar makes the second wait see a new message, not the one left over from the
  // first run.
  ui::SnackBarMessenger::of(screen)->clear();
  pressAction(receipt, "Générer PDF");
  ASSERT_TRUE(waitForMessage("Reçu PDF régénéré avec succès!"));
  // A later read and an event round let a write from the second run, if there were one, reach the
  // listener before the count is checked. The details now match, so the count stays at 2.
  await(backend.unrestricted().get("receipts", receipt));
  QCoreApplication::processEvents();
  EXPECT_EQ(writes, 2);
}

TEST_F(ReceiptsScreenTest, AFailedReadOfTheDetailsWritesNothingAndPrintsTheStoredOnes) {
  storeSettings({{"syndicName", "Syndic Atlas"}, {"syndicCity", "Rabat"}});
  const QString receipt = add("receipts", {{"receiptNumber", "555"},
                                           {"syndicName", "Ancien"},
                                           {"syndicAddress", ""},
                                           {"syndicCity", "Fes"}});
  open();
  // From here every Get on "users" fails, so the settings cannot be read.
  FaultyDatabase::install()->fail(FaultyDatabase::Operation::Get, "users");
  // Capture starts before the press and ends after the wait, so the error printed while
  // regenerating lands in it.
  testing::internal::CaptureStdout();
  pressAction(receipt, "Générer PDF");
  const bool succeeded = waitForMessage("Reçu PDF régénéré avec succès!");
  const std::string console = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(succeeded) << message().toStdString();
  EXPECT_NE(console.find("Error loading syndic settings: "), std::string::npos);
  // With the settings unreadable, nothing is copied and the PDF uses the receipt's own stored city
  // and name.
  EXPECT_EQ(backend.storedDocument("receipts", receipt).value("syndicCity"), "Fes");
  const QString text = PdfProbe::ofFile(documents + "/recu_555.pdf").lines().join('\n');
  EXPECT_TRUE(text.contains("Fes, le 14/07/2026")) << text.toStdString();
  EXPECT_TRUE(text.contains("Ancien")) << text.toStdString();
}

TEST_F(ReceiptsScreenTest, TheActionAreaOpensOnHoverAndClosesWhenThePointerLeaves) {
  const QString receipt = add("receipts", {{"receiptNumber", "7"}});
  open();
  app::AnimatedReceiptCard* card = cardOf(receipt);
  EXPECT_FALSE(card->pdfButton()->isVisible());
  // Opening is animated: width and opacity reach their final values over time, hence the polling.
  card->onHover(true);
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    return card->actionAreaWidth() == app::AnimatedReceiptCard::kActionAreaWidth &&
           card->actionAreaOpacity() == 1.0;
  }));
  EXPECT_TRUE(card->deleteButton()->isVisible());
  EXPECT_EQ(card->pdfButton()->toolTip(), "Générer PDF");
  // The hovered card draws the cyan frame.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return card->panelHoverAmount() == 1.0; }));
  EXPECT_EQ(card->currentLook().borderColor, QColor(0x00, 0xF5, 0xFF, 128));
  EXPECT_EQ(card->currentLook().borderWidth, 2);
  // Leaving hides the buttons and collapses the action area back to zero width.
  card->onHover(false);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return !card->pdfButton()->isVisible(); }));
  EXPECT_EQ(card->actionAreaWidth(), 0);
}

// A press without the pointer over the card (a touch) lights the card up but keeps the idle
// frame's width and shadow; the pointer coming over it while pressed gives the hovered ones.
TEST_F(ReceiptsScreenTest, APressWithoutHoverKeepsTheIdleFrameWidthAndShadow) {
  const QString receipt = add("receipts", {{"receiptNumber", "8"}});
  open();
  app::AnimatedReceiptCard* card = cardOf(receipt);
  const ui::CardLook idle = card->currentLook();
  QTest::mousePress(card, Qt::LeftButton, {}, card->rect().center());
  // A synthetic press with no hover event leaves the card pressed but not hovered.
  ASSERT_TRUE(card->isPressed());
  ASSERT_FALSE(card->isHovered());
  ASSERT_TRUE(UiDriver::waitUntil([&] { return card->panelPressAmount() == 1.0; }));
  EXPECT_EQ(card->currentLook().fill, QColor(255, 255, 255, 38));
  // The press look changes the fill and border colour but keeps the idle border width of 1, the
  // shadow and a scale of 1.0.
  EXPECT_EQ(card->currentLook().borderColor, QColor(0x00, 0xF5, 0xFF, 204));
  EXPECT_EQ(card->currentLook().borderWidth, 1);
  EXPECT_EQ(card->currentLook().shadow, idle.shadow);
  EXPECT_EQ(card->scale(), 1.0);

  card->onHover(true);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return card->panelHoverAmount() == 1.0; }));
  // Once hovered while still pressed, the hovered width and shadow take over.
  EXPECT_EQ(card->currentLook().borderWidth, 2);
  EXPECT_EQ(card->currentLook().shadow, card->looks().hovered.shadow);
  QTest::mouseRelease(card, Qt::LeftButton, {}, card->rect().center());
  EXPECT_FALSE(card->isPressed());
}

}  // namespace
}  // namespace corvane::test
