#pragma once
// A signed-in user on the embedded store at 15 March 2025, the run's default lists back at the
// built-in ones, and the ledger's console lines collected.

#include <gtest/gtest.h>

#include <QFuture>
#include <QPromise>

#include <memory>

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

// The store, with the first read held until the test lets it through and writes that can be made
// to fail.
class HeldDatabase : public platform::DocumentDatabase {
 public:
  explicit HeldDatabase(std::shared_ptr<platform::DocumentDatabase> store)
      : store_(std::move(store)) {}

  void releaseRead() {
    if (!held_) return;
    held_ = false;
    promise_.start();
    try {
      promise_.addResult(await(store_->get(heldCollection_, heldId_)));
    } catch (const platform::CloudError& error) {
      promise_.setException(error);
    }
    promise_.finish();
  }
  void failWrites() { failWrites_ = true; }

  QFuture<QString> add(const QString& collection, const QVariantMap& data) override {
    return store_->add(collection, data);
  }
  QFuture<void> set(const QString& collection, const QString& id, const QVariantMap& data,
                    platform::SetMode mode) override {
    if (failWrites_) {
      QPromise<void> failed;
      failed.start();
      failed.setException(platform::CloudError(platform::codes::kUnavailable, "offline"));
      failed.finish();
      return failed.future();
    }
    return store_->set(collection, id, data, mode);
  }
  QFuture<void> update(const QString& collection, const QString& id,
                       const QVariantMap& data) override {
    return store_->update(collection, id, data);
  }
  QFuture<void> remove(const QString& collection, const QString& id) override {
    return store_->remove(collection, id);
  }
  QFuture<platform::DocumentSnapshot> get(const QString& collection, const QString& id) override {
    if (!firstRead_) return store_->get(collection, id);
    firstRead_ = false;
    held_ = true;
    heldCollection_ = collection;
    heldId_ = id;
    return promise_.future();
  }
  QFuture<platform::QuerySnapshot> runQuery(const platform::Query& query) override {
    return store_->runQuery(query);
  }
  platform::ListenerRegistration listenQuery(const platform::Query& query, QObject* context,
                                             platform::QuerySnapshotHandler onSnapshot,
                                             platform::ListenErrorHandler onError) override {
    return store_->listenQuery(query, context, std::move(onSnapshot), std::move(onError));
  }
  platform::ListenerRegistration listenDocument(const QString& collection, const QString& id,
                                                QObject* context,
                                                platform::DocumentSnapshotHandler onSnapshot,
                                                platform::ListenErrorHandler onError) override {
    return store_->listenDocument(collection, id, context, std::move(onSnapshot),
                                  std::move(onError));
  }

 private:
  std::shared_ptr<platform::DocumentDatabase> store_;
  QPromise<platform::DocumentSnapshot> promise_;
  bool firstRead_ = true;
  bool held_ = false;
  bool failWrites_ = false;
  QString heldCollection_;
  QString heldId_;
};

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
    user = backend.createAccount(QStringLiteral("syndic@exemple.fr"), QStringLiteral("secret"));
    backend.signIn(QStringLiteral("syndic@exemple.fr"), QStringLiteral("secret"));
  }

  app::LedgerServices ledgerServices(std::shared_ptr<platform::DocumentDatabase> database = {}) {
    return app::LedgerServices{database ? database : app::services().database, app::services().auth,
                               clock,
                               [lines = lines](const QString& line) { lines->append(line); }};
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
