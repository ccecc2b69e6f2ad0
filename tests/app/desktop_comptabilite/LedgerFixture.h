#pragma once
// A signed-in user on the embedded store at 15 March 2025, the run's default lists back at the
// built-in ones, and the ledger's console lines collected.

#include <gtest/gtest.h>

#include <memory>

#include "FaultyDatabase.h"
#include "TestBackend.h"
#include "TestClock.h"
#include "UiDriver.h"
#include "desktop_comptabilite/ledger/DesktopComptabiliteScreenState.h"
#include "services/AppServices.h"

namespace corvane::test {

using State = app::DesktopComptabiliteScreenState;

inline const QString kLoadedLine =
    QStringLiteral("DEBUG: Loaded complete accounting structure from Firebase");
inline const QString kSavedLine =
    QStringLiteral("DEBUG: Saved complete accounting structure to Firebase");
inline const QString kInitializedLine =
    QStringLiteral("DEBUG: Initialized default accounting structure");

class LedgerFixture : public testing::Test {
 protected:
  TestBackend backend;
  platform::AuthUser user;
  std::shared_ptr<TestClock> clock =
      std::make_shared<TestClock>(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
  // Shared with the ledgers' console sinks, so that a save still running when its test ends
  // writes into its own test's lines.
  std::shared_ptr<QStringList> lines = std::make_shared<QStringList>();
  QStringList& console = *lines;

  LedgerFixture() {
    State::chargesCategories() = State::builtInChargesCategories();
    State::defaultReportCategories() = State::builtInReportCategories();
    backend.setClock(clock);
    user = backend.signInNewAccount(QStringLiteral("syndic@exemple.fr"), QStringLiteral("secret"));
  }

  app::LedgerServices ledgerServices(std::shared_ptr<platform::DocumentDatabase> database = {}) {
    return app::LedgerServices{database ? database : app::services().database, app::services().auth,
                               clock,
                               [lines = lines](const QString& line) { lines->append(line); }};
  }

  // The application's store with its next read held until the test releases it.
  static std::shared_ptr<FaultyDatabase> withReadHeld() {
    auto database = std::make_shared<FaultyDatabase>(app::services().database);
    database->holdNextRead();
    return database;
  }

  // A ledger whose first load has finished.
  std::unique_ptr<State> openLedger() {
    auto ledger = std::make_unique<State>(ledgerServices());
    EXPECT_TRUE(waitForLines(1));
    if (console.value(0) == kSavedLine) EXPECT_TRUE(waitForLines(2));
    return ledger;
  }

  bool waitForLines(int count) {
    return UiDriver::waitUntil([&] { return console.size() >= count; });
  }

  // Every write started so far has landed: a read queued behind them has answered.
  void settle() {
    await(app::services().database->get(app::AccountingRecord::kCollection, user.uid));
    QCoreApplication::processEvents();
  }

  void seed(const QVariantMap& document) {
    await(backend.unrestricted().set(app::AccountingRecord::kCollection, user.uid, document,
                                     platform::SetMode::Replace));
  }
  QVariantMap stored() {
    return backend.storedDocument(app::AccountingRecord::kCollection, user.uid);
  }
  QVariantMap storedMap(const QString& field) { return stored().value(field).toMap(); }
};

}  // namespace corvane::test
