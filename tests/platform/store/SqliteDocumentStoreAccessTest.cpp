#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "local/SqliteDocumentStore.h"

namespace corvane::platform::local {
namespace {

using testing::await;
using testing::errorCode;

const QString kDenied = codes::kPermissionDenied;

class SqliteDocumentStoreAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    await(SqliteDocumentStore::openUnrestricted(database_.path())
              ->set("app_config", "general", {{"isUpdateAvailable", true}}, SetMode::Replace));
  }

  DocumentSnapshot stored(const QString& collection, const QString& id) {
    return await(SqliteDocumentStore::openUnrestricted(database_.path())->get(collection, id));
  }

  testing::TemporaryDatabase database_;
  std::shared_ptr<testing::SwitchableIdentity> identity_ =
      std::make_shared<testing::SwitchableIdentity>("alice");
  std::shared_ptr<SqliteDocumentStore> store_ =
      SqliteDocumentStore::open(database_.path(), identity_);
};

TEST_F(SqliteDocumentStoreAccessTest, AStoreWithoutIdentityHasNobodySignedIn) {
  EXPECT_EQ(
      errorCode([&] {
        SqliteDocumentStore::open(database_.path(), nullptr)->get("app_config", "general").result();
      }),
      kDenied);
}

TEST_F(SqliteDocumentStoreAccessTest, TheUserIsTakenWhenTheOperationStarts) {
  // A queue of writes ahead keeps the worker busy while the user signs out.
  QList<QFuture<void>> ahead;
  for (int i = 0; i < 200; ++i) {
    ahead.append(
        store_->set("payments", "alices", {{"userId", "alice"}, {"n", i}}, SetMode::Replace));
  }
  QFuture<void> started = store_->update("payments", "alices", {{"last", true}});
  identity_->signOut();
  QFuture<void> afterSignOut = store_->update("payments", "alices", {{"later", true}});
  EXPECT_EQ(errorCode([&] { await(started); }), "none");
  EXPECT_EQ(errorCode([&] { await(afterSignOut); }), kDenied);
  EXPECT_TRUE(stored("payments", "alices").data.value("last").toBool());
  EXPECT_FALSE(stored("payments", "alices").data.contains("later"));
}

}  // namespace
}  // namespace corvane::platform::local
