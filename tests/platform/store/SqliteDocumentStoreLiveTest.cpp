#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "local/SqliteDocumentStore.h"

namespace corvane::platform::local {
namespace {

using namespace std::chrono_literals;
using testing::await;
using testing::processEventsFor;
using testing::processEventsUntil;

QStringList idsOf(const QuerySnapshot& snapshot) {
  QStringList ids;
  for (const DocumentSnapshot& document : snapshot.documents) ids.append(document.id);
  return ids;
}

class SqliteDocumentStoreLiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    await(store_->set("payments", "p1", {{"userId", "alice"}, {"montant", "10.00"}},
                      SetMode::Replace));
  }

  ListenerRegistration listenToAlicesPayments(QObject* context) {
    return store_->listenQuery(
        payments_, context, [this](const QuerySnapshot& snapshot) { snapshots_.append(snapshot); },
        [this](const CloudError& error) { errors_.append(error.code()); });
  }

  testing::TemporaryDatabase database_;
  std::shared_ptr<testing::SwitchableIdentity> identity_ =
      std::make_shared<testing::SwitchableIdentity>("alice");
  std::shared_ptr<SqliteDocumentStore> store_ =
      SqliteDocumentStore::open(database_.path(), identity_);
  const Query payments_ = Query{"payments", {}, {}}.where("userId", "alice");
  QObject context_;
  QList<QuerySnapshot> snapshots_;
  QStringList errors_;
};

TEST_F(SqliteDocumentStoreLiveTest, FirstSnapshotArrivesAsynchronouslyOnTheContextThread) {
  QThread* handlerThread = nullptr;
  const ListenerRegistration registration = store_->listenQuery(payments_, &context_,
                                                                [&](const QuerySnapshot& snapshot) {
                                                                  handlerThread =
                                                                      QThread::currentThread();
                                                                  snapshots_.append(snapshot);
                                                                },
                                                                {});
  EXPECT_TRUE(snapshots_.isEmpty());
  ASSERT_TRUE(processEventsUntil([&] { return !snapshots_.isEmpty(); }));
  EXPECT_EQ(idsOf(snapshots_.first()), QStringList{"p1"});
  EXPECT_EQ(snapshots_.first().documents.first().data.value("montant"), QVariant("10.00"));
  EXPECT_EQ(handlerThread, context_.thread());
}

TEST_F(SqliteDocumentStoreLiveTest, AWriteThatChangesTheResultBringsOneSnapshot) {
  const ListenerRegistration registration = listenToAlicesPayments(&context_);
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));

  await(store_->set("payments", "p2", {{"userId", "alice"}}, SetMode::Replace));
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 2; }));
  EXPECT_EQ(idsOf(snapshots_.last()), (QStringList{"p1", "p2"}));

  await(store_->update("payments", "p1", {{"montant", "12.00"}}));
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 3; }));
  EXPECT_EQ(snapshots_.last().documents.first().data.value("montant"), QVariant("12.00"));

  // Rewriting the same content and writing elsewhere leave the result as it is.
  await(store_->update("payments", "p1", {{"montant", "12.00"}}));
  await(store_->set("apartments", "a", {{"userId", "alice"}}, SetMode::Replace));
  processEventsFor(300ms);
  EXPECT_EQ(snapshots_.size(), 3);
  EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(SqliteDocumentStoreLiveTest, SnapshotsKeepTheQueryOrderAsDocumentsComeAndGo) {
  const Query recent = Query{"payments", {}, {}}
                           .where("userId", "alice")
                           .where("type", "mois")
                           .orderByDescending("at");
  const ListenerRegistration registration = store_->listenQuery(
      recent, &context_, [this](const QuerySnapshot& s) { snapshots_.append(s); }, {});
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));
  EXPECT_TRUE(snapshots_.last().documents.isEmpty());
  const int at[] = {5, 9, 1, 7};
  for (int i = 0; i < 4; ++i) {
    await(store_->set("payments", QStringLiteral("m%1").arg(i),
                      {{"userId", "alice"}, {"type", "mois"}, {"at", at[i]}}, SetMode::Replace));
  }
  await(store_->set("payments", "tie", {{"userId", "alice"}, {"type", "mois"}, {"at", 7.0}},
                    SetMode::Replace));
  await(store_->update("payments", "m1", {{"type", "periode"}}));  // leaves the result
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 7; }));
  EXPECT_EQ(idsOf(snapshots_.last()), (QStringList{"tie", "m3", "m0", "m2"}));
  EXPECT_EQ(idsOf(snapshots_.last()), idsOf(await(store_->runQuery(recent))));
}

TEST_F(SqliteDocumentStoreLiveTest, AWriteByAnotherProcessBringsASnapshot) {
  const ListenerRegistration registration = listenToAlicesPayments(&context_);
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));
  QProcess writer;
  writer.start(testing::helperProgram(),
               {"write", database_.path(), "payments", "fromOutside", "userId", "alice"});
  ASSERT_TRUE(writer.waitForFinished(10000));
  ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().constData();
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 2; }));
  EXPECT_EQ(idsOf(snapshots_.last()), (QStringList{"fromOutside", "p1"}));
}

TEST_F(SqliteDocumentStoreLiveTest, LiveDocumentFollowsCreationChangeAndDeletion) {
  QList<DocumentSnapshot> seen;
  const ListenerRegistration registration =
      store_->listenDocument("users", "alice", &context_,
                             [&](const DocumentSnapshot& snapshot) { seen.append(snapshot); }, {});
  ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 1; }));
  EXPECT_FALSE(seen.last().exists);
  EXPECT_EQ(seen.last().id, "alice");

  await(store_->set("users", "alice", {{"email", "a@b.c"}}, SetMode::Replace));
  ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen.last().data.value("email"), QVariant("a@b.c"));

  await(store_->set("accounting", "alice", {{"2025", QVariantMap{}}}, SetMode::Replace));
  await(store_->remove("users", "alice"));
  ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 3; }));
  EXPECT_FALSE(seen.last().exists);
}

TEST_F(SqliteDocumentStoreLiveTest, NoDeliveryAfterTheRegistrationOrTheContextIsGone) {
  auto context = std::make_unique<QObject>();
  ListenerRegistration registration = listenToAlicesPayments(context.get());
  QList<QuerySnapshot> secondSnapshots;
  ListenerRegistration second = store_->listenQuery(
      payments_, &context_, [&](const QuerySnapshot& s) { secondSnapshots.append(s); }, {});
  ASSERT_TRUE(
      processEventsUntil([&] { return snapshots_.size() == 1 && secondSnapshots.size() == 1; }));

  // A change is queued for both; then the first context goes and the second registration ends.
  await(store_->set("payments", "p2", {{"userId", "alice"}}, SetMode::Replace));
  context.reset();
  second.remove();
  await(store_->set("payments", "p3", {{"userId", "alice"}}, SetMode::Replace));
  processEventsFor(300ms);
  EXPECT_EQ(snapshots_.size(), 1);
  EXPECT_EQ(secondSnapshots.size(), 1);
}

TEST_F(SqliteDocumentStoreLiveTest, HandlersRunOnTheThreadOfTheirContext) {
  QThread thread;
  thread.start();
  QObject context;
  context.moveToThread(&thread);
  std::atomic<QThread*> handlerThread = nullptr;
  ListenerRegistration registration = store_->listenQuery(
      payments_, &context, [&](const QuerySnapshot&) { handlerThread = QThread::currentThread(); },
      {});
  ASSERT_TRUE(processEventsUntil([&] { return handlerThread != nullptr; }));
  EXPECT_EQ(handlerThread, &thread);
  thread.quit();
  thread.wait();
}

TEST_F(SqliteDocumentStoreLiveTest, ARefusedListenerGetsItsErrorOnce) {
  const ListenerRegistration registration = store_->listenQuery(
      Query{"payments", {}, {}}, &context_,
      [this](const QuerySnapshot& s) { snapshots_.append(s); },
      [this](const CloudError& error) { errors_.append(error.code()); });
  ASSERT_TRUE(processEventsUntil([&] { return !errors_.isEmpty(); }));
  await(store_->set("payments", "p2", {{"userId", "alice"}}, SetMode::Replace));
  processEventsFor(300ms);
  EXPECT_EQ(errors_, QStringList{codes::kPermissionDenied});
  EXPECT_TRUE(snapshots_.isEmpty());
}

TEST_F(SqliteDocumentStoreLiveTest, ARegistrationOutlivingTheStoreIsHarmless) {
  ListenerRegistration registration = listenToAlicesPayments(&context_);
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));
  store_.reset();
  registration.remove();
  processEventsFor(50ms);
  EXPECT_EQ(snapshots_.size(), 1);
}

}  // namespace
}  // namespace corvane::platform::local
