/*
 * Checks the live query listener on alice's payments: a first snapshot arrives for the current
 * matches, a second when a separate process writes a matching document to the same file, and none
 * after the registration is removed once the store is gone. SetUp stores p1 so the first snapshot
 * has content; the callbacks record snapshots and error codes in fixture lists that
 * processEventsUntil polls while events are processed.
 */
#include <QProcess>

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

  // The callbacks capture this and append to fixture members, so the returned registration must
  // not outlive the fixture.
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

TEST_F(SqliteDocumentStoreLiveTest, AWriteByAnotherProcessBringsASnapshot) {
  const ListenerRegistration registration = listenToAlicesPayments(&context_);
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));
  QProcess writer;
  writer.start(testing::helperProgram(),
               {"write", database_.path(), "payments", "fromOutside", "userId", "alice"});
  // The helper writes through its own connection and exits, so the second snapshot can only come
  // from a change made outside this store.
  ASSERT_TRUE(writer.waitForFinished(10000));
  ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().constData();
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 2; }));
  // The second snapshot holds the outside document together with p1.
  EXPECT_EQ(idsOf(snapshots_.last()), (QStringList{"fromOutside", "p1"}));
}

TEST_F(SqliteDocumentStoreLiveTest, ARegistrationOutlivingTheStoreIsHarmless) {
  ListenerRegistration registration = listenToAlicesPayments(&context_);
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));
  // The registration outlives the store; removing it must neither crash nor deliver, and 50 ms of
  // event processing gives any queued snapshot time to arrive before the count.
  store_.reset();
  registration.remove();
  processEventsFor(50ms);
  EXPECT_EQ(snapshots_.size(), 1);
}

}  // namespace
}  // namespace corvane::platform::local
