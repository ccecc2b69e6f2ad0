/*
 * Checks that a store opened with an identity judges each operation by the signed-in user: with no
 * identity nothing is allowed, the user is taken when an operation is called rather than when the
 * worker runs it, and replacing or removing a document is refused to anyone but its stored owner,
 * whatever values precede the userId key. SetUp writes app_config/general through an unrestricted
 * store, and stored() reads back through a fresh unrestricted store, so its checks do not depend
 * on who is signed in.
 */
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
    // Without this document, the first test's refusal could come from a missing document rather
    // than from having nobody signed in.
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
        // result() blocks and rethrows the operation's error, which errorCode then turns into its
        // code.
        SqliteDocumentStore::open(database_.path(), nullptr)->get("app_config", "general").result();
      }),
      kDenied);
}

TEST_F(SqliteDocumentStoreAccessTest, TheUserIsTakenWhenTheOperationStarts) {
  // A queue of writes ahead keeps the worker busy while the user signs out.
  QList<QFuture<void>> ahead;
  // 200 replacing writes queued ahead of `started` make it likely still pending when signOut runs;
  // it must still succeed, because the user was captured when update was called.
  for (int i = 0; i < 200; ++i) {
    ahead.append(
        store_->set("payments", "alices", {{"userId", "alice"}, {"n", i}}, SetMode::Replace));
  }
  QFuture<void> started = store_->update("payments", "alices", {{"last", true}});
  identity_->signOut();
  QFuture<void> afterSignOut = store_->update("payments", "alices", {{"later", true}});
  // "none" is what errorCode returns when the call throws nothing.
  EXPECT_EQ(errorCode([&] { await(started); }), "none");
  EXPECT_EQ(errorCode([&] { await(afterSignOut); }), kDenied);
  EXPECT_TRUE(stored("payments", "alices").data.value("last").toBool());
  EXPECT_FALSE(stored("payments", "alices").data.contains("later"));
}

// Replacing and deleting look the owner up without decoding the stored document; the values
// stored before `userId` are those the program writes (nulls of a single-month payment, numbers
// of a modified one, timestamps) and must never hide who owns it.
TEST_F(SqliteDocumentStoreAccessTest, TheOwnerIsFoundWhateverIsStoredBeforeIt) {
  // Keys in a QVariantMap are sorted, so "anneeDebut" and "montant" come before "userId"; the map
  // and quoted-text cases even contain the text "userId":"bob", which must not be taken for the
  // owner.
  const struct {
    const char* name;
    QVariant value;
  } cases[] = {
      {"null", QVariant()},
      {"true", true},
      {"false", false},
      {"integer", 2025},
      {"negative double", -1500.5},
      {"exponent double", 1e300},
      {"timestamp", QVariant::fromValue(Timestamp{1765871718, 123456000})},
      {"map", QVariantMap{{"n", QVariant()}, {"userId", "bob"}}},
      {"array", QVariantList{1, QVariant(), false}},
      {"quoted text", QStringLiteral("\"userId\":\"bob\"")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QVariantMap record{{"anneeDebut", c.value}, {"montant", c.value}, {"userId", "alice"}};
    await(store_->set("payments", "p", record, SetMode::Replace));

    // Bob may neither remove Alice's document nor replace it with one naming himself as owner.
    identity_->signIn("bob");
    EXPECT_EQ(errorCode([&] { await(store_->remove("payments", "p")); }), kDenied);
    EXPECT_EQ(errorCode([&] {
                await(store_->set("payments", "p", {{"userId", "bob"}}, SetMode::Replace));
              }),
              kDenied);

    // Alice can still replace and remove it, so the owner was read correctly in every case; the
    // final check confirms the removal, and each round starts with no document.
    identity_->signIn("alice");
    EXPECT_EQ(errorCode([&] { await(store_->set("payments", "p", record, SetMode::Replace)); }),
              "none");
    EXPECT_EQ(errorCode([&] { await(store_->remove("payments", "p")); }), "none");
    EXPECT_FALSE(stored("payments", "p").exists);
  }
}

}  // namespace
}  // namespace corvane::platform::local
