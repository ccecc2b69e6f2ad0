/*
 * Tests the ledger's state object against the stored ledger document: creating or loading it,
 * working out each month's balance and report from the typed amounts, adding and deleting
 * categories, and saving each change. Each test seeds the document, opens a ledger, drives it,
 * then waits for console lines (one per load, creation or save) before reading the stored document
 * back. Saves wait for the first read, a failed read blocks saving, and failed saves are told on
 * the console and by signals. The category lists are static on State, so what one ledger deletes
 * carries to the next ledger of the run.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

#include "LedgerFixture.h"
#include "platform/Value.h"

namespace corvane::test {
namespace {

using LedgerTest = LedgerFixture;

// Keys of the stored month balance for March and April 2025; a month's report is read from the
// previous month's balance.
const QString kMarchBalance = QStringLiteral("2025|03 Mars|SOLDE_PRECEDENT");
const QString kAprilBalance = QStringLiteral("2025|04 Avril|SOLDE_PRECEDENT");
const QString kContributions = QStringLiteral("Contributions des propriétaires");
// The console line of a save the faulty database refused.
const QString kFailedSaveLine =
    QStringLiteral("DEBUG: Error saving to Firebase: [unavailable] offline");

// Stored lists come back as QVariantLists of strings, so expected lists are converted before
// comparing.
QVariantList variants(const QStringList& texts) {
  QVariantList list;
  for (const QString& text : texts) list.append(text);
  return list;
}

TEST_F(LedgerTest, AUserWithoutADocumentGetsTheEmptyStructureWithTheRunsLists) {
  // Removing Divers from the shared charges list shows the new document takes the list as it
  // stands in the run; the count of 18 below is after this removal.
  State::chargesCategories().removeOne(QStringLiteral("Divers"));
  auto ledger = openLedger();
  // With no stored document the ledger creates one: first its save line, then the initialized
  // line.
  EXPECT_EQ(console, (QStringList{kSavedLine, kInitializedLine}));
  EXPECT_EQ(ledger->loadState(), State::LoadState::Ready);
  EXPECT_EQ(ledger->selectedYear(), 2025);
  EXPECT_EQ(ledger->selectedMonth(), QStringLiteral("03 Mars"));

  const QVariantMap document = stored();
  // QVariantMap keys come sorted, so this is the exact set of fields of a new document.
  EXPECT_EQ(document.keys(), (QStringList{"customChargesCategories", "customReportCategories",
                                          "defaultChargesCategories", "defaultReportCategories",
                                          "defaultReportCategory", "descriptionMap", "lastUpdated",
                                          "montantMap", "userId"}));
  EXPECT_EQ(document.value("defaultReportCategory"), QStringLiteral("Report"));
  EXPECT_EQ(document.value("userId"), user.uid);
  EXPECT_TRUE(platform::isTimestamp(document.value("lastUpdated")));
  EXPECT_EQ(document.value("defaultChargesCategories").toList().size(), 18);
  EXPECT_EQ(document.value("defaultReportCategories").toList(),
            variants(State::builtInReportCategories()));
  EXPECT_TRUE(document.value("montantMap").toMap().isEmpty());
  EXPECT_TRUE(document.value("customChargesCategories").toList().isEmpty());
}

TEST_F(LedgerTest, ALoadReplacesTheStateAndTheRunsListsAndWritesNothing) {
  seed({{"montantMap", QVariantMap{{"2025|03 Mars|Nettoyage", "120"}}},
        {"descriptionMap", QVariantMap{{"2025|03 Mars|Nettoyage", "Escaliers"}}},
        {"customChargesCategories", QVariantList{"Jardin"}},
        {"defaultChargesCategories", QVariantList{"Nettoyage", "Divers"}},
        {"userId", user.uid}});
  auto ledger = openLedger();
  settle();
  // Only the loaded line: reading an existing document writes nothing back.
  EXPECT_EQ(console, QStringList{kLoadedLine});
  // The stored default charges come first, then the custom ones.
  EXPECT_EQ(ledger->allCharges(), (QStringList{"Nettoyage", "Divers", "Jardin"}));
  // A missing field leaves that run list as it stood.
  EXPECT_EQ(ledger->allReport(), State::builtInReportCategories());
  EXPECT_EQ(ledger->descriptionText("Nettoyage"), QStringLiteral("Escaliers"));
  // Only Nettoyage has an amount this month, so the charges total 120.
  EXPECT_EQ(ledger->totalCharges(), 120);
  // Loading stores no balance; only amount changes and deletions do.
  EXPECT_FALSE(ledger->montantMap().contains(kMarchBalance));
}

TEST_F(LedgerTest, TheReportIsThePreviousMonthsStoredBalance) {
  seed({{"montantMap", QVariantMap{{"2024|12 Décembre|SOLDE_PRECEDENT", "250.5"},
                                   {"2025|01 Janvier|SOLDE_PRECEDENT", "NaN"},
                                   {"2025|03 Mars|Report", "9999"}}}});
  auto ledger = openLedger();
  struct Case {
    QVariant choice;
    bool isMonth;
    double report;
  };
  // January reads December 2024's 250.5; February reads January's stored NaN; March finds no
  // February balance, so 0; 2024 with March chosen reads February 2024, never stored. The 9999
  // under March's own Report key is never read.
  const Case cases[] = {{QStringLiteral("01 Janvier"), true, 250.5},
                        {QStringLiteral("02 Février"), true, NAN},
                        {QStringLiteral("03 Mars"), true, 0},  // February never stored
                        {2024, false, 0}};
  for (const Case& c : cases) {
    ledger->_onMonthOrYearChanged(c.choice, c.isMonth);
    // The trace names the key the month's Report would use.
    SCOPED_TRACE(ledger->_montantKey("Report").toStdString());
    // NaN never equals itself, so it is tested with isnan.
    if (std::isnan(c.report)) {
      EXPECT_TRUE(std::isnan(ledger->_getMontant("Report")));
    } else {
      EXPECT_EQ(ledger->_getMontant("Report"), c.report);
    }
  }
}

TEST_F(LedgerTest, AChangeInMarchMovesAprilsReportButNotAprilsStoredBalance) {
  auto ledger = openLedger();
  ledger->setMontant(kContributions, "1000");
  // With no earlier balance, March's balance is the contributions alone, stored as 1000.0.
  EXPECT_EQ(ledger->montantMap().value(kMarchBalance), QStringLiteral("1000.0"));
  ledger->_onMonthOrYearChanged(QStringLiteral("04 Avril"), true);
  ledger->setMontant("Nettoyage", "300");
  // April's report is March's 1000; less 300 of cleaning, April's balance is 700.0.
  EXPECT_EQ(ledger->montantMap().value(kAprilBalance), QStringLiteral("700.0"));

  ledger->_onMonthOrYearChanged(QStringLiteral("03 Mars"), true);
  // March at 1500 moves April's report to 1500 and its month total to 1500 − 300 = 1200, while
  // April's stored balance stays 700.0, as April saw no amount change.
  ledger->setMontant(kContributions, "1500");
  ledger->_onMonthOrYearChanged(QStringLiteral("04 Avril"), true);
  EXPECT_EQ(ledger->_getMontant("Report"), 1500);
  EXPECT_EQ(ledger->soldeDuMois(), 1200);
  EXPECT_EQ(ledger->montantMap().value(kAprilBalance), QStringLiteral("700.0"));
  ledger->_onMonthOrYearChanged(QStringLiteral("05 Mai"), true);
  // May reads April's stored 700, not the 1200 now worked out.
  EXPECT_EQ(ledger->_getMontant("Report"), 700);

  // The opening save and initialized lines, then one save for each of the three amounts.
  ASSERT_TRUE(waitForLines(2 + 3));
  settle();
  EXPECT_EQ(console.count(kSavedLine), 1 + 3);  // the first document, then one per amount
  EXPECT_EQ(storedMap("montantMap").value(kAprilBalance), QStringLiteral("700.0"));
}

TEST_F(LedgerTest, AmountsAreKeptAsTypedAndReadByTheAmountRule) {
  auto ledger = openLedger();
  struct Case {
    QString typed;
    QString balance;
  };
  // The typed text is kept as typed; for the balance a comma decimal reads as 0, spaces are
  // ignored, NaN stays NaN, 1e3 reads as 1000 and empty as 0. Divers is a charge, so the balance
  // is its negative.
  const Case cases[] = {{"12,50", "0.0"}, {" 12.5 ", "-12.5"}, {"NaN", "NaN"},
                        {"0.1", "-0.1"},  {"1e3", "-1000.0"},  {"", "0.0"}};
  for (const Case& c : cases) {
    ledger->setMontant("Divers", c.typed);
    EXPECT_EQ(ledger->montantText("Divers"), c.typed);
    EXPECT_EQ(ledger->montantMap().value(kMarchBalance), c.balance) << c.typed.toStdString();
  }
  // Balances are printed from doubles: 0.2 − 0.1 prints 0.1, but 0.1 − (−0.2) prints
  // 0.30000000000000004.
  ledger->setMontant("Divers", "0.1");
  ledger->setMontant(kContributions, "0.2");
  EXPECT_EQ(ledger->montantMap().value(kMarchBalance), QStringLiteral("0.1"));
  ledger->setMontant("Divers", "");
  EXPECT_EQ(ledger->montantMap().value(kMarchBalance), QStringLiteral("0.2"));
  ledger->setMontant(kContributions, "0.1");
  ledger->setMontant("Nettoyage", "-0.2");
  EXPECT_EQ(ledger->montantMap().value(kMarchBalance), QStringLiteral("0.30000000000000004"));

  // The cleared key stays with an empty text, which counts as 0, so the balance goes back to 0.1.
  ledger->clearMontant("Nettoyage");
  EXPECT_EQ(ledger->montantMap().value("2025|03 Mars|Nettoyage"), QString(""));
  EXPECT_EQ(ledger->montantMap().value(kMarchBalance), QStringLiteral("0.1"));
  // Two opening lines, one save per case, then the five further sets and the clear.
  ASSERT_TRUE(waitForLines(2 + std::size(cases) + 6));
  settle();
  EXPECT_EQ(storedMap("montantMap").value("2025|03 Mars|Nettoyage"), QString(""));
  EXPECT_EQ(storedMap("montantMap").value(kMarchBalance), QStringLiteral("0.1"));
}

TEST_F(LedgerTest, OnlyAmountChangesAndDeletionsStoreTheBalance) {
  auto ledger = openLedger();
  ledger->setDescription("Divers", "Ampoules");
  ledger->setSelectedType(State::kReportType);
  EXPECT_TRUE(ledger->_addCustomCategory("Dons"));
  ledger->_onMonthOrYearChanged(2026);
  // A description, a type choice, a new category and a year change store no balance.
  EXPECT_FALSE(ledger->montantMap().contains(kMarchBalance));
  ledger->_onMonthOrYearChanged(2025);
  ledger->_deleteRubrique("Dons");
  // Deleting a category stores the balance even with no amounts: 0.0.
  EXPECT_EQ(ledger->montantMap().value(kMarchBalance), QStringLiteral("0.0"));
}

TEST_F(LedgerTest, AddingACategoryRefusesEmptyPresentAndReservedNames) {
  auto ledger = openLedger();
  struct Case {
    QString type;
    QString typed;
    bool added;
  };
  // Names are trimmed and compared case-sensitively within the chosen type: blanks, a name already
  // in that type's list, Report and SOLDE_PRECEDENT are refused; nettoyage differs from Nettoyage,
  // and one name may be in both types.
  const Case cases[] = {
      {State::kChargesType, "   ", false},
      {State::kChargesType, "Nettoyage", false},
      {State::kChargesType, "nettoyage", true},
      {State::kChargesType, "  Jardin  ", true},
      {State::kChargesType, "Jardin", false},
      {State::kChargesType, "Report", false},
      {State::kChargesType, "SOLDE_PRECEDENT", false},
      {State::kChargesType, kContributions, true},
      {State::kReportType, "Report", false},
      {State::kReportType, "SOLDE_PRECEDENT", false},
      {State::kReportType, "Nettoyage", true},
      {State::kReportType, "Nettoyage", false},
      {State::kReportType, kContributions, true},
  };
  for (const Case& c : cases) {
    ledger->setSelectedType(c.type);
    EXPECT_EQ(ledger->_addCustomCategory(c.typed), c.added)
        << c.type.toStdString() << " " << c.typed.toStdString();
  }
  EXPECT_EQ(ledger->customChargesCategories(),
            (QStringList{"nettoyage", "Jardin", kContributions}));
  EXPECT_EQ(ledger->customReportCategories(), (QStringList{"Nettoyage", kContributions}));
  // Adding categories stores no balance.
  EXPECT_FALSE(ledger->montantMap().contains(kMarchBalance));

  // One key for both income rows: the amount counts twice.
  ledger->setMontant(kContributions, "100");
  EXPECT_EQ(ledger->totalReport(), 200);
  EXPECT_EQ(ledger->allReport().count(kContributions), 2);
  // Two opening lines, a save for each of the five names taken, one for the amount.
  ASSERT_TRUE(waitForLines(2 + 5 + 1));
  settle();
  EXPECT_EQ(stored().value("customReportCategories").toList(),
            variants({"Nettoyage", kContributions}));
}

TEST_F(LedgerTest, DeletingRemovesTheFirstOccurrenceEverywhereAndThisMonthsEntriesOnly) {
  seed({{"montantMap", QVariantMap{{"2025|03 Mars|Nettoyage", "50"},
                                   {"2025|02 Février|Nettoyage", "40"},
                                   {"2025|03 Mars|Divers", "5"}}},
        // February's description keeps the map from becoming empty: a merged empty map replaces
        // the stored one, as the cloud database does.
        {"descriptionMap", QVariantMap{{"2025|03 Mars|Nettoyage", "Hall"},
                                       {"2025|02 Février|Nettoyage", "Escalier"}}},
        {"customReportCategories", QVariantList{"Nettoyage", "Report"}},
        {"customChargesCategories", QVariantList{"Nettoyage"}}});
  auto ledger = openLedger();
  // Nettoyage goes from the custom lists and the shared charges list, and so do this month's
  // entries for it; February's 40 stays.
  ledger->_deleteRubrique("Nettoyage");
  EXPECT_EQ(ledger->customReportCategories(), QStringList{"Report"});
  EXPECT_TRUE(ledger->customChargesCategories().isEmpty());
  EXPECT_FALSE(State::chargesCategories().contains("Nettoyage"));
  EXPECT_FALSE(ledger->montantMap().contains("2025|03 Mars|Nettoyage"));
  EXPECT_FALSE(ledger->descriptionMap().contains("2025|03 Mars|Nettoyage"));
  EXPECT_EQ(ledger->montantMap().value("2025|02 Février|Nettoyage"), QStringLiteral("40"));
  // March's balance is now the Divers charge alone: −5.0.
  EXPECT_EQ(ledger->montantMap().value(kMarchBalance), QStringLiteral("-5.0"));

  // A "Report" row of the user's own goes; the carried balance's row never does.
  ledger->_deleteRubrique("Report");
  EXPECT_TRUE(ledger->customReportCategories().isEmpty());
  // The built-in report list keeps its Report row.
  EXPECT_EQ(State::defaultReportCategories(), State::builtInReportCategories());

  // The loaded line, then one save per deletion.
  ASSERT_TRUE(waitForLines(1 + 2));
  settle();
  // The merge keeps a removed key with its last value.
  EXPECT_EQ(storedMap("montantMap").value("2025|03 Mars|Nettoyage"), QStringLiteral("50"));
  EXPECT_EQ(storedMap("descriptionMap").value("2025|03 Mars|Nettoyage"), QStringLiteral("Hall"));
  EXPECT_FALSE(stored().value("defaultChargesCategories").toList().contains("Nettoyage"));
}

TEST_F(LedgerTest, ASecondUserOfTheRunStartsFromTheListsAsLeft) {
  {
    auto ledger = openLedger();
    // These deletions change the shared run lists and outlive this ledger.
    ledger->_deleteRubrique("Divers");
    ledger->_deleteRubrique(kContributions);
    ASSERT_TRUE(waitForLines(2 + 2));
  }
  backend.signOut();
  const platform::AuthUser second =
      backend.signInNewAccount(QStringLiteral("autre@exemple.fr"), QStringLiteral("secret"));
  console.clear();
  auto ledger = openLedger();
  // The second user's new document is built from the lists as the first left them.
  EXPECT_EQ(ledger->allReport(), QStringList{"Report"});
  const QVariantMap document =
      backend.storedDocument(app::AccountingRecord::kCollection, second.uid);
  EXPECT_EQ(document.value("defaultReportCategories").toList(), variants({"Report"}));
  EXPECT_FALSE(document.value("defaultChargesCategories").toList().contains("Divers"));
}

TEST_F(LedgerTest, QuickChangesAreWrittenInOrderAndTheLastWins) {
  auto ledger = openLedger();
  // The four saves go out in typing order, so the stored amount is the last, 1500, with a balance
  // of −1500.0.
  for (const QString& typed : {"1", "15", "150", "1500"}) ledger->setMontant("Personnel", typed);
  ASSERT_TRUE(waitForLines(2 + 4));
  settle();
  EXPECT_EQ(console.count(kSavedLine), 1 + 4);
  EXPECT_EQ(storedMap("montantMap").value("2025|03 Mars|Personnel"), QStringLiteral("1500"));
  EXPECT_EQ(storedMap("montantMap").value(kMarchBalance), QStringLiteral("-1500.0"));
}

TEST_F(LedgerTest, ASaveStartedByALedgerThatIsGoneStillLands) {
  {
    auto ledger = openLedger();
    // The ledger is destroyed at the scope's end with its save still pending.
    ledger->setDescription("Personnel", "Gardien");
  }
  // The opening two lines and the description's save, which lands though its ledger is gone.
  ASSERT_TRUE(waitForLines(3));
  EXPECT_EQ(console.last(), kSavedLine);
  EXPECT_EQ(storedMap("descriptionMap").value("2025|03 Mars|Personnel"), QStringLiteral("Gardien"));
}

TEST_F(LedgerTest, AFailedWriteIsReportedOnTheConsoleAndTheStateIsKept) {
  seed({{"montantMap", QVariantMap{}}});
  // The first read is held until releaseRead, so the test decides when the load ends.
  auto database = withReadHeld();
  State ledger(ledgerServices(database));
  database->releaseRead();
  ASSERT_TRUE(waitForLines(1));
  // From here every write to the ledger collection fails.
  database->fail(FaultyDatabase::Operation::Set, app::AccountingRecord::kCollection);
  ledger.setMontant("Personnel", "10");
  ASSERT_TRUE(waitForLines(2));
  EXPECT_EQ(console.last(),
            QStringLiteral("DEBUG: Error saving to Firebase: [unavailable] offline"));
  // The typed text stays in the ledger though its save failed.
  EXPECT_EQ(ledger.montantText("Personnel"), QStringLiteral("10"));
}

TEST_F(LedgerTest, NothingIsSavedBeforeTheDocumentHasBeenRead) {
  const QVariantMap before{{"customChargesCategories", QVariantList{"Jardin"}},
                           {"montantMap", QVariantMap{{"2025|03 Mars|Jardin", "80"}}}};
  seed(before);
  auto database = withReadHeld();
  State ledger(ledgerServices(database));
  // Before the read ends, amounts and deletions reach nothing stored, and adding a category is
  // refused.
  ledger.setMontant("Personnel", "10");
  ledger.setSelectedType(State::kChargesType);
  EXPECT_FALSE(ledger._addCustomCategory("Ascenseur"));
  ledger._deleteRubrique("Jardin");
  EXPECT_EQ(ledger.loadState(), State::LoadState::Loading);
  settle();
  // The document is untouched while the ledger is loading.
  EXPECT_EQ(stored(), before);

  database->releaseRead();
  ASSERT_TRUE(waitForLines(1));
  EXPECT_EQ(console, QStringList{kLoadedLine});
  // The loaded document replaces what was changed before, so Jardin is back.
  EXPECT_EQ(ledger.customChargesCategories(), QStringList{"Jardin"});
}

TEST_F(LedgerTest, AFailedLoadShowsTheEmptyStructureAndSavesNothing) {
  struct Case {
    QVariantMap document;
    QString line;
  };
  // Each case breaks the type of one field; each also seeds a custom Jardin, which must not be
  // taken in.
  const Case cases[] = {
      {{{"montantMap", "oops"}}, "montantMap is not a map of texts"},
      {{{"descriptionMap", QVariantMap{{"k", 12}}}}, "descriptionMap is not a map of texts"},
      {{{"customReportCategories", QVariantList{"A", 3}}},
       "customReportCategories is not a list of texts"},
      {{{"defaultChargesCategories", "Divers"}}, "defaultChargesCategories is not a list of texts"},
  };
  for (const Case& c : cases) {
    QVariantMap document = c.document;
    document.insert("customChargesCategories", QVariantList{"Jardin"});
    seed(document);
    console.clear();
    auto ledger = openLedger();
    EXPECT_EQ(console, QStringList{"DEBUG: Error loading from Firebase: " + c.line});
    EXPECT_EQ(ledger->loadState(), State::LoadState::Failed);
    EXPECT_TRUE(ledger->customChargesCategories().isEmpty());
    // The shared charges list is back to the built-in one.
    EXPECT_EQ(State::chargesCategories(), State::builtInChargesCategories());
    ledger->setMontant("Personnel", "10");
    settle();
    // Saving is blocked after a failed load: the document stays as seeded and the console holds
    // only the error line.
    EXPECT_EQ(stored(), document);
    EXPECT_EQ(console.size(), 1);
  }
}

TEST_F(LedgerTest, WithoutASignedInUserNothingIsReadOrWritten) {
  backend.signOut();
  State ledger(ledgerServices());
  ledger.setMontant("Personnel", "10");
  // Lets any queued read or write run before the checks.
  QCoreApplication::processEvents();
  EXPECT_TRUE(console.isEmpty());
  EXPECT_FALSE(backend.documentExists(app::AccountingRecord::kCollection, user.uid));
}

TEST_F(LedgerTest, ALoadThatEndsAfterTheLedgerIsGoneStillWritesItsLine) {
  auto database = withReadHeld();
  auto ledger = std::make_unique<State>(ledgerServices(database));
  // The ledger goes before its read returns; the load still creates the document and writes both
  // lines.
  ledger.reset();
  database->releaseRead();
  ASSERT_TRUE(waitForLines(2));
  EXPECT_EQ(console, (QStringList{kSavedLine, kInitializedLine}));
}

TEST_F(LedgerTest, TwoDesksOnOneDocumentKeepEachOthersChanges) {
  {
    auto first = openLedger();
    first->setMontant(kContributions, "5000");
    ASSERT_TRUE(waitForLines(3));
  }
  console.clear();
  // Both desks hold Contributions at 5000 before either types.
  auto desk = openLedger();
  // A second connection to the same backend acts as the other desk.
  auto otherDesk = std::make_unique<State>(ledgerServices(backend.openSecondConnection()));
  ASSERT_TRUE(waitForLines(2));
  // Each desk's saves carry only its own changes, so neither overwrites the other's fields.
  desk->setMontant(kContributions, "6000");
  desk->setDescription("Divers", "Ampoules");
  ASSERT_TRUE(waitForLines(2 + 2));
  otherDesk->setMontant("Divers", "44");
  otherDesk->setSelectedType(State::kChargesType);
  ASSERT_TRUE(otherDesk->_addCustomCategory("Jardin"));
  ASSERT_TRUE(waitForLines(2 + 2 + 2));
  // Two saves from each desk.
  EXPECT_EQ(console.count(kSavedLine), 4);
  settle();

  const QVariantMap amounts = storedMap("montantMap");
  EXPECT_EQ(amounts.value("2025|03 Mars|" + kContributions), QStringLiteral("6000"));
  EXPECT_EQ(amounts.value("2025|03 Mars|Divers"), QStringLiteral("44"));
  EXPECT_EQ(storedMap("descriptionMap").value("2025|03 Mars|Divers"), QStringLiteral("Ampoules"));
  EXPECT_EQ(stored().value("customChargesCategories").toList(), variants({"Jardin"}));
  console.clear();
  auto reopened = openLedger();
  // A fresh ledger reads the amounts of both desks.
  EXPECT_EQ(reopened->montantText(kContributions), QStringLiteral("6000"));
  EXPECT_EQ(reopened->montantText("Divers"), QStringLiteral("44"));
}

TEST_F(LedgerTest, ChangesWhoseSaveFailedGoAgainAndEachRunOfFailuresIsSaidOnce) {
  auto database = std::make_shared<FaultyDatabase>(app::services().database);
  State ledger(ledgerServices(database));
  ASSERT_TRUE(waitForLines(2));
  QSignalSpy failures(&ledger, &State::saveFailed);
  QSignalSpy statusChanges(&ledger, &State::saveStatusChanged);
  database->fail(FaultyDatabase::Operation::Set, app::AccountingRecord::kCollection);
  ledger.setMontant("Personnel", "10");
  ledger.setDescription("Personnel", "Gardien");
  ledger.setMontant("Divers", "5");
  ASSERT_TRUE(waitForLines(2 + 3));
  // Each failed save writes its line, three in all, while saveFailed is emitted once for the run.
  EXPECT_EQ(console.mid(2), QStringList(3, kFailedSaveLine));
  EXPECT_TRUE(ledger.saveFailing());
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures.first().first().toString(), QStringLiteral("[unavailable] offline"));

  database->stopFailing();
  // Once writes work, the next save also carries the changes whose saves failed: all three amounts
  // and the description land, with a balance of −(10 + 5 + 1) = −16.0.
  ledger.setMontant("Nettoyage", "1");
  ASSERT_TRUE(waitForLines(2 + 3 + 1));
  EXPECT_EQ(console.last(), kSavedLine);
  EXPECT_FALSE(ledger.saveFailing());
  // Two status changes: into failing, then back out.
  EXPECT_EQ(statusChanges.size(), 2);
  settle();
  const QVariantMap amounts = storedMap("montantMap");
  EXPECT_EQ(amounts.value("2025|03 Mars|Personnel"), QStringLiteral("10"));
  EXPECT_EQ(amounts.value("2025|03 Mars|Divers"), QStringLiteral("5"));
  EXPECT_EQ(amounts.value("2025|03 Mars|Nettoyage"), QStringLiteral("1"));
  EXPECT_EQ(amounts.value(kMarchBalance), QStringLiteral("-16.0"));
  EXPECT_EQ(storedMap("descriptionMap").value("2025|03 Mars|Personnel"), QStringLiteral("Gardien"));

  database->fail(FaultyDatabase::Operation::Set, app::AccountingRecord::kCollection);
  // A failure after a success starts a new run, so saveFailed is emitted again.
  ledger.setMontant("Nettoyage", "2");
  ASSERT_TRUE(waitForLines(2 + 3 + 1 + 1));
  EXPECT_EQ(failures.size(), 2);
}

}  // namespace
}  // namespace corvane::test
