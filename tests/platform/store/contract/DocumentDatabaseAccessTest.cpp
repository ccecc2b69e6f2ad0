/*
 * Checks the access rules for a client signed in as account A. It may read and write only the
 * documents whose userId field, or whose id, is its own, and it may read the shared configuration.
 * Its payment queries must filter on its own userId, and it is refused everything once signed out.
 * SetUp seeds one payment and one profile for each account, plus the configuration, through the
 * unrestricted handle. Each refusal is then shown to leave the stored data unchanged.
 */
#include "DocumentDatabaseContract.h"

namespace corvane::platform::contract {

// Seeding goes through admin(), which writes past the access rules, so the fixture does not depend
// on what the client may write.
void Access::SetUp() {
  DocumentDatabaseContract::SetUp();
  a_ = userId(Account::A);
  b_ = userId(Account::B);
  await(admin().set("payments", "as", {{"userId", a_}, {"montant", "10.00"}}, SetMode::Replace));
  await(admin().set("payments", "bs", {{"userId", b_}, {"montant", "20.00"}}, SetMode::Replace));
  await(admin().set("users", a_, {{"email", "a@example.org"}}, SetMode::Replace));
  await(admin().set("users", b_, {{"email", "b@example.org"}}, SetMode::Replace));
  await(admin().set("app_config", "general", {{"isUpdateAvailable", true}}, SetMode::Replace));
}

namespace {

const QString kDenied = codes::kPermissionDenied;

TEST_P(Access, ReadsOnlyOwnDocumentsAndTheConfiguration) {
  DocumentDatabase& mine = client();
  EXPECT_EQ(await(mine.get("payments", "as")).data.value("montant"), QVariant("10.00"));
  EXPECT_EQ(await(mine.get("users", a_)).data.value("email"), QVariant("a@example.org"));
  // A missing accounting document of one's own reads as not existing rather than being denied,
  // while B's accounting id is denied below.
  EXPECT_FALSE(await(mine.get("accounting", a_)).exists);
  EXPECT_TRUE(await(mine.get("app_config", "general")).data.value("isUpdateAvailable").toBool());
  EXPECT_EQ(errorCode([&] { await(mine.get("payments", "bs")); }), kDenied);
  EXPECT_EQ(errorCode([&] { await(mine.get("users", b_)); }), kDenied);
  EXPECT_EQ(errorCode([&] { await(mine.get("accounting", b_)); }), kDenied);
}

TEST_P(Access, RefusedWritesChangeNothing) {
  DocumentDatabase& mine = client();
  const QVariantMap as{{"userId", a_}};
  const struct {
    const char* name;
    std::function<QFuture<void>()> write;
  } cases[] = {
      {"replace another's", [&] { return mine.set("payments", "bs", as, SetMode::Replace); }},
      {"merge into another's", [&] { return mine.set("payments", "bs", as, SetMode::Merge); }},
      {"update another's",
       [&] {
         return mine.update("payments", "bs", {{"montant", "0"}});
       }},
      {"delete another's", [&] { return mine.remove("payments", "bs"); }},
      {"give one's own away",
       [&] {
         // Changing one's own document so that userId names B is refused, so a document cannot be
         // handed over to another user.
         return mine.update("payments", "as", {{"userId", b_}});
       }},
      {"write without owner",
       [&] {
         // A new document without userId has no owner, so not even the signed-in user may create
         // it.
         return mine.set("payments", "new", {{"montant", "1"}}, SetMode::Replace);
       }},
      {"another's profile", [&] { return mine.set("users", b_, as, SetMode::Merge); }},
      {"the configuration",
       [&] { return mine.set("app_config", "general", {}, SetMode::Replace); }},
  };
  // Every refused write must fail with permission-denied; the checks after the loop then show that
  // none of them changed the stored data.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(writeCode(c.write()), kDenied);
  }
  // add yields the new id rather than void, so it cannot fit the table's function type and is
  // checked here through errorCode.
  EXPECT_EQ(errorCode([&] { await(mine.add("payments", {{"userId", b_}})); }), kDenied);

  EXPECT_EQ(stored("payments", "bs").data, (QVariantMap{{"userId", b_}, {"montant", "20.00"}}));
  EXPECT_EQ(stored("payments", "as").data.value("userId"), QVariant(a_));
  EXPECT_FALSE(stored("payments", "new").exists);
  EXPECT_EQ(stored("users", b_).data, (QVariantMap{{"email", "b@example.org"}}));
  EXPECT_TRUE(stored("app_config", "general").exists);
  // Querying through admin shows that no new payment owned by B appeared, for instance from the
  // refused add.
  EXPECT_EQ(idsOf(Query{"payments", {}, {}}.where("userId", b_)), QStringList{"bs"});
}

TEST_P(Access, OwnWritesSucceed) {
  DocumentDatabase& mine = client();
  const QString id = await(mine.add("payments", {{"userId", a_}}));
  EXPECT_TRUE(stored("payments", id).exists);
  await(mine.update("payments", "as", {{"montant", "11.00"}}));
  await(mine.set("users", a_, {{"syndicName", "S"}}, SetMode::Merge));
  await(mine.set("accounting", a_, {{"2025", QVariantMap{}}}, SetMode::Replace));
  await(mine.remove("payments", "as"));
  // Removing a document that never existed succeeds, just as it does for admin.
  await(mine.remove("payments", "never-there"));
  EXPECT_FALSE(stored("payments", "as").exists);
  EXPECT_EQ(stored("users", a_).data.value("syndicName"), QVariant("S"));
  // An update of a missing document reports not-found, even though the payload names A as owner.
  EXPECT_EQ(writeCode(mine.update("payments", "gone", {{"userId", a_}})), codes::kNotFound);
}

TEST_P(Access, QueriesMustCarryTheUserFilter) {
  DocumentDatabase& mine = client();
  const Query payments{"payments", {}, {}};
  // Only the query filtered on the caller's own userId is allowed.
  EXPECT_EQ(idsOf(mine, payments.where("userId", a_)), QStringList{"as"});
  // Refused cases: no filter, another user's id, a filter on a different field, users filtered by
  // userId, and accounting with no filter.
  const Query refused[] = {
      payments,
      payments.where("userId", b_),
      payments.where("montant", "20.00"),
      Query{"users", {}, {}}.where("userId", a_),
      Query{"accounting", {}, {}},
  };
  for (const Query& query : refused) {
    SCOPED_TRACE(query.collection.toStdString());
    EXPECT_EQ(errorCode([&] { idsOf(mine, query); }), kDenied);
  }
  // The configuration collection may be listed with no filter at all.
  EXPECT_EQ(idsOf(mine, Query{"app_config", {}, {}}), QStringList{"general"});
}

TEST_P(Access, NobodySignedInIsRefusedEverything) {
  backend().signOut(Account::A);
  DocumentDatabase& nobody = client();
  EXPECT_EQ(errorCode([&] { await(nobody.get("users", a_)); }), kDenied);
  EXPECT_EQ(errorCode([&] { await(nobody.get("app_config", "general")); }), kDenied);
  // Writing or filtering with an empty userId does not let a signed-out client through.
  EXPECT_EQ(errorCode([&] { await(nobody.add("payments", {{"userId", ""}})); }), kDenied);
  EXPECT_EQ(errorCode([&] {
              idsOf(nobody, Query{"payments", {}, {}}.where("userId", ""));
            }),
            kDenied);
}

}  // namespace
}  // namespace corvane::platform::contract
