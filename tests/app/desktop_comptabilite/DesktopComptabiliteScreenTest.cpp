/*
 * Drives the accounting ledger screen through its widgets, as a user or a screen reader would, and
 * checks what it shows, stores, prints and reports. LedgerScreenTest hosts a bare
 * DesktopComptabiliteScreen in a 1280x720 window. LedgerInTheShellTest reaches the screen through
 * the main navigation so it can check column geometry. Both use LedgerFixture to seed and read the
 * stored maps and to settle pending work. Each test that replaces a service installs it before the
 * screen is shown. Stored amounts are keyed as year|month|category, which kMarch builds.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>

#include <memory>

#include "LedgerFixture.h"
#include "PdfProbe.h"
#include "ScreenGeometry.h"
#include "desktop_comptabilite/DesktopComptabiliteScreen.h"
#include "desktop_comptabilite/LedgerTable.h"
#include "desktop_ui/DesktopMainNavigation.h"
#include "main/CorvaneApp.h"
#include "platform/Printing.h"
#include "services/Outcomes.h"
#include "services/pdf_service/PrintablePdf.h"
#include "theme/AppTheme.h"
#include "ui/DropdownMenu.h"
#include "ui/IconButton.h"
#include "ui/Navigator.h"
#include "ui/SnackBarMessenger.h"
#include "ui/TextField.h"

namespace corvane::test {
namespace {

// Key prefix for March 2025, the month the screen opens on. Appending a category gives a stored
// key such as "2025|03 Mars|Personnel".
const QString kMarch = QStringLiteral("2025|03 Mars|");

// Only visible buttons count, so rows of another month that are hidden but not yet deleted are not
// taken as delete buttons. Results follow findChildren order.
QList<ui::IconButton*> deleteButtonsIn(QWidget* root) {
  QList<ui::IconButton*> found;
  for (auto* button : root->findChildren<ui::IconButton*>())
    if (button->isVisible() && button->accessibleName() == "Supprimer cette rubrique")
      found.append(button);
  return found;
}

// A print preview that asks for the document once, as a dialog opening does, and closes.
class PrintRecorder : public platform::Printing {
 public:
  // Calls layout once with an A4 page in points and a fixed margin. It keeps the PDF bytes only if
  // the result is a PrintablePdf; otherwise bytes stays empty and a test waiting on it times out.
  // The ready future makes the print finish at once for the caller.
  QFuture<void> print(const QString& jobName, platform::PrintLayoutCallback layout) override {
    job = jobName;
    const auto report = std::dynamic_pointer_cast<const app::PrintablePdf>(
        layout(platform::PrintPageFormat{QSizeF(595.28, 841.89), 56.69}));
    if (report) bytes = report->document().toBytes();
    return QtFuture::makeReadyFuture();
  }
  // Job name from the last print call; the export test checks the file name built from year and
  // month.
  QString job;
  QByteArray bytes;
};

// Hosts the screen alone in a margin-free vertical layout, so the screen fills the whole 1280x720
// window.
class LedgerScreenTest : public LedgerFixture {
 protected:
  QWidget window;
  app::DesktopComptabiliteScreen* screen = nullptr;

  LedgerScreenTest() {
    // The theme is applied to the application before any screen widget exists.
    app::AppTheme::darkTheme().applyTo(*qApp);
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    window.resize(1280, 720);
  }

  // The layout reparents the screen to the window, which owns and deletes it. An ASSERT failing
  // here leaves only this helper, so callers go on with a screen that may not be shown.
  void showScreen() {
    screen = new app::DesktopComptabiliteScreen();
    window.layout()->addWidget(screen);
    ASSERT_TRUE(UiDriver::showActive(&window));
  }
  // The screen once its ledger has been read.
  void openScreen() {
    showScreen();
    // Waits for loading to end whether it succeeds or fails; the failed-load test depends on this
    // returning even when the state never becomes Ready.
    ASSERT_TRUE(UiDriver::waitUntil(
        [&] { return screen->state()->loadState() != State::LoadState::Loading; }));
    settle();
  }

  // Rows that share a key each have their own edit under the same accessible name, so this can
  // return more than one cell.
  QList<QLineEdit*> cells(const QString& name) {
    QList<QLineEdit*> found;
    for (QLineEdit* edit : screen->findChildren<QLineEdit*>())
      if (edit->isVisible() && edit->accessibleName() == name) found.append(edit);
    return found;
  }
  // value(0) yields nullptr when no cell matches, which the Report check uses to prove that row
  // has no amount field.
  QLineEdit* amountCell(const QString& category) { return cells("Montant " + category).value(0); }
  QLineEdit* descriptionCell(const QString& category) {
    return cells("Description " + category).value(0);
  }
  // The row showing `category` and what it holds.
  QWidget* rowOf(const QString& category) {
    // Takes the first label with that text and assumes the row widget sits two parents above it.
    // Returns nullptr once the row is gone, which the delete test waits for.
    QLabel* name = UiDriver::findLabel(category, screen);
    return name ? name->parentWidget()->parentWidget() : nullptr;
  }
  QList<ui::IconButton*> deleteButtons() { return deleteButtonsIn(screen); }
  // Menus are found by the entry they currently show, so after a choice the same menu must be
  // looked up by its new text.
  ui::DropdownMenu* menuShowing(const QString& entry) {
    for (auto* menu : screen->findChildren<ui::DropdownMenu*>())
      if (menu->currentText() == entry) return menu;
    return nullptr;
  }
  void choose(ui::DropdownMenu* menu, const QString& entry) {
    // setCurrentIndex alone does not emit textActivated, so the signal is raised here to reproduce
    // a user's choice.
    menu->setCurrentIndex(menu->findText(entry));
    emit menu->textActivated(entry);
  }
  QString shownAmount(const QString& rowLabel) {
    QWidget* row = rowOf(rowLabel);
    // Returns the first label in the row whose text differs from the row name, taken as the amount
    // it shows.
    for (QLabel* label : row->findChildren<QLabel*>())
      if (label->text() != rowLabel) return label->text();
    return {};
  }
  QVariantMap storedAmounts() { return storedMap("montantMap"); }
};

TEST_F(LedgerScreenTest, OpensOnTodayWithTheTableDisabledUntilTheDocumentIsRead) {
  // The held read keeps the screen in its loading state until releaseRead, so the disabled table
  // and the loading label can be checked.
  auto held = withReadHeld();
  app::AppServices installed = app::services();
  installed.database = held;
  app::installServices(installed);
  showScreen();
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("Chargement de la comptabilité…"), screen), nullptr);
  EXPECT_FALSE(amountCell("Personnel")->isEnabled());
  EXPECT_FALSE(UiDriver::findButton("Ajouter", screen)->isEnabled());

  held->releaseRead();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return amountCell("Personnel")->isEnabled(); }));
  EXPECT_EQ(UiDriver::findLabel(QStringLiteral("Chargement de la comptabilité…"), screen), nullptr);
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("Aujourd'hui: 2025/03"), screen), nullptr);
  ui::DropdownMenu* years = menuShowing("2025");
  ASSERT_NE(years, nullptr);
  // The year menu holds ten years, 2020 through 2029, around the current year 2025.
  EXPECT_EQ(years->count(), 10);
  EXPECT_EQ(years->itemText(0), "2020");
  EXPECT_EQ(years->itemText(9), "2029");
  EXPECT_NE(menuShowing("03 Mars"), nullptr);
  EXPECT_NE(menuShowing("CHARGES"), nullptr);

  // Another month leaves today's line alone.
  choose(menuShowing("03 Mars"), "07 Juillet");
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("Aujourd'hui: 2025/03"), screen), nullptr);
}

TEST_F(LedgerScreenTest, AScreenReaderChoosesTheMonthFromTheMenuItShows) {
  openScreen();
  ui::DropdownMenu* months = menuShowing("03 Mars");
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(months);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->text(QAccessible::Name), "03 Mars");
  EXPECT_TRUE(menu->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::showMenuAction()));
  // Opens the popup through the accessibility action. Down then moves from "03 Mars" to "04 Avril"
  // and Return picks it, and the menu's accessible name follows the choice.
  menu->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  ASSERT_TRUE(UiDriver::waitUntil([&] { return months->view()->isVisible(); }));
  QTest::keyClick(months->view(), Qt::Key_Down);
  QTest::keyClick(months->view(), Qt::Key_Return);
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return screen->state()->selectedMonth() == QStringLiteral("04 Avril"); }));
  EXPECT_EQ(menu->text(QAccessible::Name), "04 Avril");
}

TEST_F(LedgerScreenTest, AFailedLoadSaysSoAndKeepsTheTableDisabled) {
  // A string where a map is expected makes the read fail, so loading ends in the error message
  // with the table still disabled.
  seed({{"montantMap", "oops"}});
  openScreen();
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("La comptabilité n'a pas pu être chargée. Rouvrez "
                                               "la section pour réessayer."),
                                screen),
            nullptr);
  EXPECT_FALSE(amountCell("Personnel")->isEnabled());
}

TEST_F(LedgerScreenTest, ShowsTheBuiltInRowsWithTheirDeleteButtons) {
  openScreen();
  const QStringList texts = UiDriver::visibleTexts(screen);
  const qsizetype report = texts.indexOf("REPORT");
  // The search starts after REPORT so that any earlier "CHARGES" text on the screen is not taken
  // for the section header.
  const qsizetype charges = texts.indexOf("CHARGES", report + 1);
  ASSERT_GT(report, 0);
  EXPECT_LT(texts.indexOf("Contributions des propriétaires"), charges);
  EXPECT_LT(charges, texts.indexOf("Divers"));
  EXPECT_LT(texts.indexOf("Divers"), texts.indexOf("TOTAL CHARGES"));
  EXPECT_LT(texts.indexOf("TOTAL CHARGES"), texts.indexOf("SOLDE DU MOIS"));
  EXPECT_EQ(cells("Description Report").size(), 1);
  EXPECT_EQ(amountCell("Report"), nullptr);  // the carried balance is not typed
  EXPECT_EQ(UiDriver::findLabel("Report", screen)->toolTip(), "Solde du mois précédent");
  // 19 rows can be deleted; Report and the owners' contributions cannot, as the next loop checks.
  EXPECT_EQ(deleteButtons().size(), 19);
  for (const QString& kept : {"Report", "Contributions des propriétaires"})
    for (ui::IconButton* button : deleteButtons()) EXPECT_FALSE(rowOf(kept)->isAncestorOf(button));
  EXPECT_EQ(deleteButtons().first()->toolTip(), "Supprimer cette rubrique");
  EXPECT_EQ(shownAmount("SOLDE DU MOIS"), "0.00");
}

TEST_F(LedgerScreenTest, TypingInTheMiddleOfAnAmountKeepsCaretAndFocus) {
  openScreen();
  QLineEdit* cell = amountCell("Personnel");
  UiDriver::type(cell, "1500");
  // Caret between "15" and "00". Typing "9" gives "15900" with the caret after the 9, at 3. The
  // same widget still has focus, so an edit does not rebuild the cell.
  cell->setCursorPosition(2);
  QTest::keyClicks(cell, "9");
  EXPECT_EQ(cell->text(), "15900");
  EXPECT_EQ(cell->cursorPosition(), 3);
  EXPECT_TRUE(cell->hasFocus());
  EXPECT_EQ(amountCell("Personnel"), cell);
  // With only one charge, the total is 15900.00 and the month's balance is its negative.
  EXPECT_EQ(shownAmount("TOTAL CHARGES"), "15900.00");
  EXPECT_EQ(shownAmount("SOLDE DU MOIS"), "-15900.00");
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return storedAmounts().value(kMarch + "Personnel") == QStringLiteral("15900"); }));
  // The month's balance is stored under SOLDE_PRECEDENT with one decimal, while amounts are kept
  // as typed.
  EXPECT_EQ(storedAmounts().value(kMarch + "SOLDE_PRECEDENT"), QStringLiteral("-15900.0"));
}

TEST_F(LedgerScreenTest, TheBalanceIsCyanFromZeroAndRedBelowOrNotANumber) {
  openScreen();
  struct Case {
    QString category;
    QString typed;
    QString shown;
    QColor colour;
  };
  // The cases run in order on one screen, so their values add up. Contributions 0 gives 0.00, then
  // 250.5 gives 250.50. Divers 300 gives 250.5 - 300 = -49.50, in red. "NaN" shows NaN in red.
  // "12,50" puts the balance back to 250.50, so that text adds nothing, while the cell keeps it as
  // typed.
  const Case cases[] = {
      {"Contributions des propriétaires", "0", "0.00", QColor(0xFF00F5FF)},
      {"Contributions des propriétaires", "250.5", "250.50", QColor(0xFF00F5FF)},
      {"Divers", "300", "-49.50", QColor(0xFFFF5252)},
      {"Divers", "NaN", "NaN", QColor(0xFFFF5252)},
      {"Divers", "12,50", "250.50", QColor(0xFF00F5FF)},
  };
  for (const Case& c : cases) {
    QLineEdit* cell = amountCell(c.category);
    cell->setFocus();
    cell->selectAll();
    QTest::keyClicks(cell, c.typed);
    EXPECT_EQ(cell->text(), c.typed);
    // The last label in the balance row holds the amount and carries its colour.
    QLabel* solde = rowOf("SOLDE DU MOIS")->findChildren<QLabel*>().last();
    EXPECT_EQ(solde->text(), c.shown);
    EXPECT_EQ(solde->palette().color(QPalette::WindowText), c.colour) << c.typed.toStdString();
  }
}

TEST_F(LedgerScreenTest, RowsSharingAKeyStayInStepAndCountTwice) {
  openScreen();
  ui::TextField* name = UiDriver::findField("Ajouter une rubrique personnalisée", screen);
  // A custom category named like a built-in one, filed under REPORT, gives a second row with the
  // same key.
  name->lineEdit()->insert("Contributions des propriétaires");
  choose(menuShowing("CHARGES"), "REPORT");
  UiDriver::click(UiDriver::findButton("Ajouter", screen));
  EXPECT_TRUE(name->text().isEmpty());
  const QList<QLineEdit*> twins = cells("Montant Contributions des propriétaires");
  ASSERT_EQ(twins.size(), 2);
  UiDriver::type(twins.at(1), "100");
  EXPECT_EQ(twins.at(0)->text(), "100");
  EXPECT_TRUE(twins.at(1)->hasFocus());
  // Both rows show 100 and each is counted, so the balance is 100 + 100 = 200.00.
  EXPECT_EQ(shownAmount("SOLDE DU MOIS"), "200.00");
}

TEST_F(LedgerScreenTest, AnAmountCellNeverSharesADescriptionCell) {
  openScreen();
  // "Divers_desc" is the built-in "Divers" plus a suffix. Its amount and Divers' description must
  // land under separate keys in separate maps.
  UiDriver::type(UiDriver::findField("Ajouter une rubrique personnalisée", screen), "Divers_desc");
  UiDriver::click(UiDriver::findButton("Ajouter", screen));
  UiDriver::type(descriptionCell("Divers"), "Ampoules");
  EXPECT_EQ(amountCell("Divers_desc")->text(), "");
  UiDriver::type(amountCell("Divers_desc"), "7");
  EXPECT_EQ(descriptionCell("Divers")->text(), "Ampoules");
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return storedAmounts().value(kMarch + "Divers_desc") == QStringLiteral("7"); }));
  EXPECT_EQ(storedMap("descriptionMap").value(kMarch + "Divers"), "Ampoules");
}

TEST_F(LedgerScreenTest, AMonthChangeMakesNewCellsFromTheLedgerAndSavesNothing) {
  // April holds an amount and a description, and March's stored balance of -120.0 becomes April's
  // carried Report.
  seed({{"montantMap",
         QVariantMap{{"2025|04 Avril|Personnel", "800"}, {kMarch + "SOLDE_PRECEDENT", "-120.0"}}},
        {"descriptionMap", QVariantMap{{"2025|04 Avril|Personnel", "Avril"}}}});
  openScreen();
  const QPointer<QLineEdit> march = amountCell("Personnel");
  const QVariantMap before = stored();
  choose(menuShowing("03 Mars"), "04 Avril");
  QCoreApplication::processEvents();
  // After the month change the March cell is either deleted or hidden, never reused for April.
  EXPECT_TRUE(march.isNull() || !march->isVisible());
  EXPECT_EQ(amountCell("Personnel")->text(), "800");
  EXPECT_EQ(descriptionCell("Personnel")->text(), "Avril");
  EXPECT_EQ(shownAmount("Report"), "-120.00");
  choose(menuShowing("2025"), "2024");
  // 2024 has no entries, so the rebuilt cell is empty.
  EXPECT_EQ(amountCell("Personnel")->text(), "");
  settle();
  // Changing month or year writes nothing back to the store.
  EXPECT_EQ(stored(), before);
}

TEST_F(LedgerScreenTest, TheClearButtonEmptiesTheAmountAndKeepsItsKey) {
  openScreen();
  UiDriver::type(amountCell("Nettoyage"), "60");
  // The clear control is the suffix button of the row's text field.
  auto* clear = rowOf("Nettoyage")->findChild<ui::TextField*>()->suffixButton();
  EXPECT_EQ(clear->toolTip(), "Effacer le montant");
  UiDriver::click(clear);
  EXPECT_EQ(amountCell("Nettoyage")->text(), "");
  EXPECT_EQ(shownAmount("TOTAL CHARGES"), "0.00");
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return storedAmounts().value(kMarch + "SOLDE_PRECEDENT") == QStringLiteral("0.0"); }));
  // Clearing stores an empty string under the key instead of removing it, and the balance becomes
  // "0.0".
  EXPECT_EQ(storedAmounts().value(kMarch + "Nettoyage"), QString(""));
}

TEST_F(LedgerScreenTest, ARowGoesThroughItsDeleteButtonsAccessibleAction) {
  openScreen();
  UiDriver::type(amountCell("Assurances"), "40");
  ui::IconButton* button = nullptr;
  for (ui::IconButton* candidate : deleteButtons())
    if (rowOf("Assurances")->isAncestorOf(candidate)) button = candidate;
  ASSERT_NE(button, nullptr);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Supprimer cette rubrique");
  // Deleting goes through the button's accessible press action. The row's 40 then leaves the
  // total, and the category leaves the stored default charges list.
  accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  ASSERT_TRUE(UiDriver::waitUntil([&] { return rowOf("Assurances") == nullptr; }));
  EXPECT_EQ(shownAmount("TOTAL CHARGES"), "0.00");
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return !stored().value("defaultChargesCategories").toList().contains("Assurances"); }));
}

// The accounting section in the shell, in a window of the default size.
class LedgerInTheShellTest : public LedgerFixture {
 protected:
  std::unique_ptr<app::CorvaneApp> root;
  app::DesktopComptabiliteScreen* screen = nullptr;

  void openSection() {
    app::AppTheme::darkTheme().applyTo(*qApp);
    root = std::make_unique<app::CorvaneApp>();
    root->resize(1280, 720);
    auto* shell = new app::DesktopMainNavigation({{"email", user.email}, {"uid", user.uid}});
    root->navigator()->replace(shell);
    ASSERT_TRUE(UiDriver::showActive(root.get()));
    UiDriver::click(UiDriver::findButton(QStringLiteral("Comptabilité"), root.get()));
    // The current screen is polled until it is the accounting screen and its ledger is Ready.
    ASSERT_TRUE(UiDriver::waitUntil([&] {
      screen = qobject_cast<app::DesktopComptabiliteScreen*>(shell->currentScreen());
      return screen && screen->state()->loadState() == State::LoadState::Ready;
    }));
    settle();
  }
  QScrollArea* tableScroll() const {
    // In a QScrollArea the content's parent is the viewport, whose parent is the scroll area, so
    // the table's grandparent is the scroll area.
    return qobject_cast<QScrollArea*>(
        screen->findChild<app::LedgerTable*>()->parentWidget()->parentWidget());
  }
  // The boxes of the header row, from "Rubrique" to "Actions".
  QList<QWidget*> headerBoxes() const {
    QList<QWidget*> boxes;
    // Each header label's parent is its column box, listed in column order.
    for (const char* title : {"Rubrique", "Montant", "Description", "Actions"})
      boxes.append(UiDriver::findLabel(title, screen)->parentWidget());
    return boxes;
  }
};

TEST_F(LedgerInTheShellTest, EveryColumnFitsThePanelAndLongNamesEndInAnEllipsis) {
  openSection();
  const QString longName = QStringLiteral(
      "Remplacement des boites aux lettres du hall et de l'interphone de l'entree B, devis 2025");
  UiDriver::type(UiDriver::findField("Ajouter une rubrique personnalisée", screen), longName);
  UiDriver::click(UiDriver::findButton("Ajouter", screen));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return UiDriver::findLabel(longName, screen); }));

  // Checked at the default width and a wide one. At both, nothing scrolls sideways and every
  // header, visible cell and delete button lies within the viewport.
  for (const int width : {1280, 1900}) {
    root->resize(width, 720);
    QWidget* viewport = tableScroll()->viewport();
    ASSERT_TRUE(UiDriver::waitUntil(
        [&] { return ScreenGeometry::rectIn(headerBoxes().first(), viewport).width() > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(tableScroll()->horizontalScrollBar()->maximum(), 0) << width;
    QList<QWidget*> controls = headerBoxes();
    for (QLineEdit* cell : screen->findChildren<QLineEdit*>())
      if (cell->isVisible() && cell->window() == root.get() && viewport->isAncestorOf(cell))
        controls.append(cell);
    for (ui::IconButton* button : deleteButtonsIn(viewport)) controls.append(button);
    for (QWidget* control : controls) {
      const QRect box = ScreenGeometry::rectIn(control, viewport);
      EXPECT_GE(box.left(), 0) << width << " " << control->accessibleName().toStdString();
      EXPECT_LE(box.right(), viewport->width() - 1)
          << width << " " << control->accessibleName().toStdString();
    }
    // Only names cut their text, with an ellipsis, and the pointer reads them whole.
    const QStringList cut = ScreenGeometry::cutTexts(viewport, Qt::Horizontal);
    EXPECT_TRUE(cut.contains(longName)) << width;
    for (const QString& text : cut)
      EXPECT_EQ(UiDriver::findLabel(text, screen)->toolTip(), text) << text.toStdString();
  }

  // Wide enough for every column's share, each column has its share of the room.
  const QList<QWidget*> boxes = headerBoxes();
  // The loop leaves the width at 1900. There the room is the viewport less two side margins and
  // three gaps between four columns, and each column must get its share of it, within one pixel.
  const int room = tableScroll()->viewport()->width() - 2 * app::LedgerTable::kSideMargin -
                   3 * app::LedgerTable::kColumnSpacing;
  for (int column = 0; column < 4; ++column)
    EXPECT_NEAR(boxes.at(column)->width(), app::LedgerTable::kColumnShares[column] * room, 1)
        << column;

  // A screenshot at the default size is taken only when the directory variable is set.
  if (const QString dir = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR"); !dir.isEmpty()) {
    root->resize(1280, 720);
    QCoreApplication::processEvents();
    UiDriver::grabPng(root.get(), dir + "/ledger.png");
  }
}

TEST_F(LedgerScreenTest, ExportPrintsTheMonthAsShown) {
  auto printer = std::make_shared<PrintRecorder>();
  app::AppServices installed = app::services();
  installed.printing = printer;
  app::installServices(installed);
  // February's stored balance of 100.0 becomes March's Report.
  seed({{"montantMap", QVariantMap{{"2025|02 Février|SOLDE_PRECEDENT", "100.0"}}}});
  openScreen();
  UiDriver::type(amountCell("Contributions des propriétaires"), "900");
  UiDriver::type(amountCell("Personnel"), "1012.5");
  UiDriver::type(descriptionCell("Personnel"), "Gardien");
  UiDriver::click(UiDriver::findButton("Export PDF", screen));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return !printer->bytes.isEmpty(); }));
  EXPECT_EQ(printer->job, "Comptabilite_2025_03 Mars.pdf");
  // simplified() collapses the PDF's layout whitespace, so the phrases below match with single
  // spaces.
  const QString text = PdfProbe(printer->bytes).layoutText().simplified();
  EXPECT_TRUE(text.contains("Période: 03 Mars 2025")) << text.toStdString();
  EXPECT_TRUE(text.contains("Report 100.00")) << text.toStdString();
  EXPECT_TRUE(text.contains("Personnel Gardien 1012.50")) << text.toStdString();
  // Total Report = 100 carried + 900 contributions = 1000.00. The balance is 1000 - 1012.50 =
  // -12.50.
  EXPECT_TRUE(text.contains("Total Report 1000.00 DH")) << text.toStdString();
  EXPECT_TRUE(text.contains("Total Charges 1012.50 DH")) << text.toStdString();
  EXPECT_TRUE(text.contains("SOLDE DU MOIS -12.50 DH")) << text.toStdString();
}

TEST_F(LedgerScreenTest, AnExportThatCannotPrintSaysSoInRed) {
  app::AppServices installed = app::services();
  // With no printing service, export fails and reports the error in the snack bar.
  installed.printing.reset();
  app::installServices(installed);
  openScreen();
  UiDriver::click(UiDriver::findButton("Export PDF", screen));
  ui::SnackBarMessenger* messenger = ui::SnackBarMessenger::of(screen);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return messenger->isShowing(); }));
  EXPECT_TRUE(messenger->currentText().startsWith("Erreur lors de la génération du PDF: "))
      << messenger->currentText().toStdString();
}

TEST_F(LedgerScreenTest, AFailingSaveShowsOnTheBadgeWithOneRedMessageUntilASaveLands) {
  // The faulty database fails only Set calls on the accounting collection, after fail is called,
  // so the load still succeeds.
  auto database = FaultyDatabase::install();
  openScreen();
  ui::SnackBarMessenger* messenger = ui::SnackBarMessenger::of(screen);
  QSignalSpy messages(messenger, &ui::SnackBarMessenger::messageShown);
  ASSERT_NE(UiDriver::findLabel(QStringLiteral("Auto-sync"), screen), nullptr);

  database->fail(FaultyDatabase::Operation::Set, app::AccountingRecord::kCollection);
  UiDriver::type(amountCell("Personnel"), "150");
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return UiDriver::findLabel(QStringLiteral("Non synchronisé"), screen) != nullptr; }));
  // Every keystroke's save has failed by now.
  QThreadPool::globalInstance()->waitForDone();
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  // Several failed saves still give a single red message.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.first().first().toString(),
            QStringLiteral("Erreur lors de l'enregistrement: [unavailable] offline"));
  EXPECT_EQ(messenger->currentView()->grab().toImage().pixelColor(2, 2),
            app::Outcomes::failureColour());
  EXPECT_EQ(UiDriver::findLabel(QStringLiteral("Auto-sync"), screen), nullptr);
  // A failed save leaves the typed text in place.
  EXPECT_EQ(amountCell("Personnel")->text(), QStringLiteral("150"));

  database->stopFailing();
  // The next keystroke saves "1500". Success shows "Auto-sync" again and adds no message.
  QTest::keyClicks(amountCell("Personnel"), "0");
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return UiDriver::findLabel(QStringLiteral("Auto-sync"), screen) != nullptr; }));
  EXPECT_EQ(UiDriver::findLabel(QStringLiteral("Non synchronisé"), screen), nullptr);
  EXPECT_EQ(messages.size(), 1);
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return storedAmounts().value(kMarch + "Personnel") == QStringLiteral("1500"); }));
}

}  // namespace
}  // namespace corvane::test
