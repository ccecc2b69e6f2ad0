#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "local/SqliteDocumentStore.h"

namespace corvane::platform::local {
namespace {

using testing::await;
using testing::errorCode;

const QString kDenied = codes::kPermissionDenied;

// Alice signed in on a file that also holds Bob's documents.
class SqliteDocumentStoreAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto seed = SqliteDocumentStore::openUnrestricted(database_.path());
    await(seed->set("payments", "alices", {{"userId", "alice"}, {"montant", "10.00"}},
                    SetMode::Replace));
    await(
        seed->set("payments", "bobs", {{"userId", "bob"}, {"montant", "20.00"}}, SetMode::Replace));
    await(seed->set("users", "alice", {{"email", "alice@example.org"}}, SetMode::Replace));
    await(seed->set("users", "bob", {{"email", "bob@example.org"}}, SetMode::Replace));
    await(seed->set("app_config", "general", {{"isUpdateAvailable", true}}, SetMode::Replace));
  }

  // What is stored, read without any rule.
  DocumentSnapshot stored(const QString& collection, const QString& id) {
    return await(SqliteDocumentStore::openUnrestricted(database_.path())->get(collection, id));
  }

  QString writeCode(const std::function<QFuture<void>()>& write) {
    return errorCode([&] { await(write()); });
  }

  testing::TemporaryDatabase database_;
  std::shared_ptr<testing::SwitchableIdentity> identity_ =
      std::make_shared<testing::SwitchableIdentity>("alice");
  std::shared_ptr<SqliteDocumentStore> store_ =
      SqliteDocumentStore::open(database_.path(), identity_);
};

TEST_F(SqliteDocumentStoreAccessTest, ReadsOnlyOwnDocumentsAndTheConfiguration) {
  EXPECT_EQ(await(store_->get("payments", "alices")).data.value("montant"), QVariant("10.00"));
  EXPECT_EQ(await(store_->get("users", "alice")).data.value("email"),
            QVariant("alice@example.org"));
  EXPECT_FALSE(await(store_->get("accounting", "alice")).exists);
  EXPECT_TRUE(await(store_->get("app_config", "general")).data.value("isUpdateAvailable").toBool());
  EXPECT_EQ(errorCode([&] { await(store_->get("payments", "bobs")); }), kDenied);
  EXPECT_EQ(errorCode([&] { await(store_->get("users", "bob")); }), kDenied);
  EXPECT_EQ(errorCode([&] { await(store_->get("accounting", "bob")); }), kDenied);
}

TEST_F(SqliteDocumentStoreAccessTest, RefusedWritesChangeNothing) {
  const QVariantMap alices{{"userId", "alice"}};
  EXPECT_EQ(writeCode([&] { return store_->set("payments", "bobs", alices, SetMode::Replace); }),
            kDenied);
  EXPECT_EQ(writeCode([&] { return store_->set("payments", "bobs", alices, SetMode::Merge); }),
            kDenied);
  EXPECT_EQ(writeCode([&] {
              return store_->update("payments", "bobs", {{"montant", "0"}});
            }),
            kDenied);
  EXPECT_EQ(writeCode([&] { return store_->remove("payments", "bobs"); }), kDenied);
  EXPECT_EQ(writeCode([&] {
              return store_->update("payments", "alices", {{"userId", "bob"}});
            }),
            kDenied);
  EXPECT_EQ(writeCode([&] {
              return store_->set("payments", "new", {{"montant", "1"}}, SetMode::Replace);
            }),
            kDenied);
  EXPECT_EQ(writeCode([&] { return store_->set("users", "bob", alices, SetMode::Merge); }),
            kDenied);
  EXPECT_EQ(writeCode([&] { return store_->set("app_config", "general", {}, SetMode::Replace); }),
            kDenied);
  EXPECT_EQ(errorCode([&] { await(store_->add("payments", {{"userId", "bob"}})); }), kDenied);

  EXPECT_EQ(stored("payments", "bobs").data,
            (QVariantMap{{"userId", "bob"}, {"montant", "20.00"}}));
  EXPECT_EQ(stored("payments", "alices").data.value("userId"), QVariant("alice"));
  EXPECT_FALSE(stored("payments", "new").exists);
  EXPECT_EQ(stored("users", "bob").data, (QVariantMap{{"email", "bob@example.org"}}));
  EXPECT_TRUE(stored("app_config", "general").exists);
  EXPECT_EQ(await(SqliteDocumentStore::openUnrestricted(database_.path())
                      ->runQuery(Query{"payments", {}, {}}.where("userId", "bob")))
                .documents.size(),
            1);
}

TEST_F(SqliteDocumentStoreAccessTest, OwnWritesSucceed) {
  const QString id = await(store_->add("payments", {{"userId", "alice"}}));
  EXPECT_TRUE(stored("payments", id).exists);
  await(store_->update("payments", "alices", {{"montant", "11.00"}}));
  await(store_->set("users", "alice", {{"syndicName", "S"}}, SetMode::Merge));
  await(store_->set("accounting", "alice", {{"2025", QVariantMap{}}}, SetMode::Replace));
  await(store_->remove("payments", "alices"));
  await(store_->remove("payments", "never-there"));
  EXPECT_FALSE(stored("payments", "alices").exists);
  EXPECT_EQ(stored("users", "alice").data.value("syndicName"), QVariant("S"));
  EXPECT_EQ(errorCode([&] {
              await(store_->update("payments", "gone", {{"userId", "alice"}}));
            }),
            codes::kNotFound);
}

TEST_F(SqliteDocumentStoreAccessTest, QueriesMustCarryTheUserFilter) {
  const Query payments{"payments", {}, {}};
  const QuerySnapshot own = await(store_->runQuery(payments.where("userId", "alice")));
  ASSERT_EQ(own.documents.size(), 1);
  EXPECT_EQ(own.documents.first().id, "alices");
  EXPECT_EQ(errorCode([&] { await(store_->runQuery(payments)); }), kDenied);
  EXPECT_EQ(errorCode([&] { await(store_->runQuery(payments.where("userId", "bob"))); }), kDenied);
  EXPECT_EQ(errorCode([&] { await(store_->runQuery(payments.where("montant", "20.00"))); }),
            kDenied);
  EXPECT_EQ(errorCode([&] {
              await(store_->runQuery(Query{"users", {}, {}}.where("userId", "alice")));
            }),
            kDenied);
  EXPECT_EQ(errorCode([&] { await(store_->runQuery(Query{"accounting", {}, {}})); }), kDenied);
  EXPECT_EQ(await(store_->runQuery(Query{"app_config", {}, {}})).documents.size(), 1);
}

TEST_F(SqliteDocumentStoreAccessTest, NobodySignedInIsRefusedEverything) {
  identity_->signOut();
  EXPECT_EQ(errorCode([&] { await(store_->get("users", "alice")); }), kDenied);
  EXPECT_EQ(errorCode([&] { await(store_->get("app_config", "general")); }), kDenied);
  EXPECT_EQ(errorCode([&] { await(store_->add("payments", {{"userId", ""}})); }), kDenied);
  EXPECT_EQ(errorCode([&] {
              await(store_->runQuery(Query{"payments", {}, {}}.where("userId", "")));
            }),
            kDenied);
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
