// The deployed security rules, run by the emulator: which writes of a signed-in user they let
// through, beyond what the suite of every backend checks.
#include <gtest/gtest.h>

#include "FirestoreEmulator.h"
#include "Waiting.h"
#include "cloud/CloudDocumentDatabase.h"

namespace corvane::platform::cloud::testing {
namespace {

using contract::await;
using contract::errorCode;

// A text of `length` copies of 'x': 10000 is accepted below and 10001 is refused.
QString text(int length) { return QString(length, QLatin1Char('x')); }

// alice's record with one field besides her userId, so each case varies a single field while
// ownership holds.
QVariantMap ownedWith(const QString& key, const QVariant& value) {
  return {{"userId", "alice"}, {key, value}};
}

// A record of alice's with `count` fields in all.
QVariantMap fieldsInAll(int count) {
  // userId counts as the first field, so the loop adds field1 to field(count-1): fieldsInAll(30)
  // gives userId plus field1..field29, 30 in all; for a count of 1 or less only userId remains.
  QVariantMap record{{"userId", "alice"}};
  for (int i = 1; i < count; ++i) record.insert(QStringLiteral("field%1").arg(i), i);
  return record;
}

// A ledger of many years: an amount under each category of each month.
QVariantMap ledgerOfYears(int years) {
  // 40 * 12 = 480 keys a year, each "<year>-<n>" with years from 2000, so twenty years put 9,600
  // entries under the single field montantMap, a write the test expects to be accepted.
  QVariantMap amounts;
  for (int year = 0; year < years; ++year) {
    for (int key = 0; key < 40 * 12; ++key)
      amounts.insert(QStringLiteral("%1-%2").arg(2000 + year).arg(key), "1250.00");
  }
  return {{"userId", "alice"}, {"montantMap", amounts}};
}

// One attempted write by alice: `code` is the error expected from the set, or "none" when it
// should succeed; `name` labels the case in failure traces.
struct Write {
  const char* name;
  const char* collection;
  const char* id;
  QVariantMap data;
  const char* code;
};

class FirestoreRulesTest : public ::testing::Test {
 protected:
  // Each test starts from an empty database; the loop's existence checks would otherwise see
  // documents left by an earlier test.
  void SetUp() override { emulator_.clear(); }

  // Members are initialised in declaration order, so the emulator is started before both databases
  // read its project.
  FirestoreEmulator& emulator_ = FirestoreEmulator::instance();
  // owner_ uses tokens the emulator lets past the rules, so it can read back what alice's writes
  // left and seed documents she may not touch.
  CloudDocumentDatabase owner_{emulator_.project(), FirestoreEmulator::ownerTokens()};
  CloudDocumentDatabase alice_{emulator_.project(), FirestoreEmulator::tokensFor("alice")};
};

TEST_F(FirestoreRulesTest,
       OnlyTheApplicationsCollectionsOwnedByTheSignerAndOfASoundSizeAreWritten) {
  // Cases run in order against one emulator: "30 fields over a stored record" rewrites a4 after
  // "30 fields" stored it, and the ledger case writes accounting/alice after the refused write
  // with bob's id there.
  const Write writes[] = {
      {"another collection", "zzz_anything", "x1", {{"userId", "alice"}}, codes::kPermissionDenied},
      {"a near name", "payment", "x1", {{"userId", "alice"}}, codes::kPermissionDenied},
      {"another user's id", "payments", "p1", {{"userId", "bob"}}, codes::kPermissionDenied},
      {"the id as a number", "payments", "p2", {{"userId", 42}}, codes::kPermissionDenied},
      {"the id in a list",
       "receipts",
       "r1",
       {{"userId", QVariantList{"alice"}}},
       codes::kPermissionDenied},
      {"another user named in one's ledger",
       "accounting",
       "alice",
       {{"userId", "bob"}},
       codes::kPermissionDenied},
      {"31 fields", "apartments", "a1", fieldsInAll(31), codes::kPermissionDenied},
      {"a text over 10,000 characters", "apartments", "a2", ownedWith("notes", text(10001)),
       codes::kPermissionDenied},
      {"a list over 20,000 entries", "accounting_proofs", "j1",
       ownedWith("pages", QVariantList(20001, 1)), codes::kPermissionDenied},
      {"a long text as the 30th field", "payments", "p3",
       [] {
         // 29 fields plus "zz" makes 30, within the allowed count, so only the 10,001-character
         // text is left to be refused.
         QVariantMap record = fieldsInAll(29);
         record.insert("zz", text(10001));
         return record;
       }(),
       codes::kPermissionDenied},
      {"an apartment", "apartments", "a3", ownedWith("numero", "12"), "none"},
      {"a payment", "payments", "p4", ownedWith("montant", "1500.0"), "none"},
      {"a receipt", "receipts", "r2", ownedWith("receiptNumber", "2025-001"), "none"},
      {"a supporting document", "accounting_proofs", "j2", ownedWith("title", "Facture"), "none"},
      {"one's profile", "users", "alice", {{"email", "a@example.org"}}, "none"},
      {"one's ledger of twenty years", "accounting", "alice", ledgerOfYears(20), "none"},
      {"30 fields", "apartments", "a4", fieldsInAll(30), "none"},
      {"30 fields over a stored record", "apartments", "a4", fieldsInAll(30), "none"},
      {"notes of 10,000 characters", "apartments", "a5", ownedWith("notes", text(10000)), "none"},
  };
  // For each case both the error and the outcome are checked: a refused write must leave no
  // document, and an accepted one must be readable.
  for (const Write& write : writes) {
    SCOPED_TRACE(write.name);
    EXPECT_EQ(errorCode([&] {
                await(alice_.set(write.collection, write.id, write.data, SetMode::Replace));
              }),
              write.code);
    // Read through owner_ rather than alice_, so the check does not hinge on whether alice may
    // read the document.
    EXPECT_EQ(await(owner_.get(write.collection, write.id)).exists,
              write.code == QLatin1String("none"));
  }
}

TEST_F(FirestoreRulesTest, ACollectionOutsideTheApplicationsIsNeitherReadNorDeleted) {
  // The document is seeded through owner_, since alice's own write to this collection is refused.
  await(owner_.set("zzz_anything", "x1", {{"userId", "alice"}}, SetMode::Replace));
  EXPECT_EQ(errorCode([&] { await(alice_.get("zzz_anything", "x1")); }), codes::kPermissionDenied);
  EXPECT_EQ(errorCode([&] { await(alice_.remove("zzz_anything", "x1")); }),
            codes::kPermissionDenied);
  // The document still exists, so the refused remove changed nothing.
  EXPECT_TRUE(await(owner_.get("zzz_anything", "x1")).exists);
}

}  // namespace
}  // namespace corvane::platform::cloud::testing
