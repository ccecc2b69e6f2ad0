/*
 * Checks how every document database backend answers queries: equality filters and their type
 * rules, filters combined by chaining where(), descending order across value types, the order used
 * when none is asked for, and keys and collection names that hold quotes or dotted paths. Each
 * test seeds documents through the admin() client with SetMode::Replace and awaits each write, so
 * that every write has finished before the query runs. It then compares the ids that idsOf()
 * returns in result order.
 */
#include "DocumentDatabaseContract.h"

namespace corvane::platform::contract {
namespace {

// An integer and a double of equal value match each other, but text, booleans and null only match
// their own type: 1 does not find true, and "2025" does not find 2025. The document that lacks the
// key is not found by the null filter.
TEST_P(Queries, EqualityFiltersAreTypeSensitive) {
  await(admin().set("payments", "text", {{"annee", "2025"}}, SetMode::Replace));
  await(admin().set("payments", "integer", {{"annee", 2025}}, SetMode::Replace));
  await(admin().set("payments", "double", {{"annee", 2025.0}}, SetMode::Replace));
  await(admin().set("payments", "true", {{"annee", true}}, SetMode::Replace));
  await(admin().set("payments", "one", {{"annee", 1}}, SetMode::Replace));
  await(admin().set("payments", "null", {{"annee", QVariant()}}, SetMode::Replace));
  await(admin().set("payments", "absent", {{"mois", "01"}}, SetMode::Replace));
  const Query payments{"payments", {}, {}};
  // "double" comes before "integer" because, with no order given, results are sorted by id.
  EXPECT_EQ(idsOf(payments.where("annee", 2025)), (QStringList{"double", "integer"}));
  EXPECT_EQ(idsOf(payments.where("annee", 2025.0)), (QStringList{"double", "integer"}));
  EXPECT_EQ(idsOf(payments.where("annee", "2025")), QStringList{"text"});
  EXPECT_EQ(idsOf(payments.where("annee", true)), QStringList{"true"});
  EXPECT_EQ(idsOf(payments.where("annee", 1)), QStringList{"one"});
  EXPECT_EQ(idsOf(payments.where("annee", QVariant())), QStringList{"null"});
}

// Chained where() calls must all hold, timestamps must be equal in both fields, and a list matches
// only a list with the same elements in the same order.
TEST_P(Queries, FiltersCombineAndMatchTimestampsAndLists) {
  const QVariant time = QVariant::fromValue(Timestamp{1700000000, 500000});
  await(admin().set("accounting_proofs", "a", {{"userId", "u"}, {"year", 2025}, {"at", time}},
                    SetMode::Replace));
  await(admin().set("accounting_proofs", "b", {{"userId", "u"}, {"year", 2024}, {"at", time}},
                    SetMode::Replace));
  await(admin().set("accounting_proofs", "c",
                    {{"userId", "v"}, {"year", 2025}, {"tags", QVariantList{"x", 1}}},
                    SetMode::Replace));
  const Query proofs{"accounting_proofs", {}, {}};
  EXPECT_EQ(idsOf(proofs.where("userId", "u").where("year", 2025)), QStringList{"a"});
  EXPECT_EQ(idsOf(proofs.where("at", time)), (QStringList{"a", "b"}));
  // This differs from `time` only in its second field, so no document matches.
  EXPECT_EQ(idsOf(proofs.where("at", QVariant::fromValue(Timestamp{1700000000, 0}))),
            QStringList{});
  EXPECT_EQ(idsOf(proofs.where("tags", QVariantList{"x", 1})), QStringList{"c"});
}

// With one value of each kind under createdAt, the descending order puts strings first, then
// timestamps, then numbers, then booleans, then null. Numbers compare by value across integer and
// double, so 3 comes before 2.5, and the document without the key is not in the result at all.
TEST_P(Queries, DescendingOrderFollowsTheServiceAcrossTypesAndLeavesOutMissingKeys) {
  const std::pair<const char*, QVariant> values[] = {
      {"n", QVariant()}, {"f", false}, {"t", true},
      {"i3", 3},         {"d2", 2.5},  {"ts", QVariant::fromValue(Timestamp{1, 0})},
      {"sa", "a"},       {"sb", "b"},
  };
  for (const auto& [id, value] : values) {
    await(admin().set("receipts", id, {{"createdAt", value}}, SetMode::Replace));
  }
  await(admin().set("receipts", "missing", {{"other", 1}}, SetMode::Replace));
  EXPECT_EQ(idsOf(Query{"receipts", {}, {}}.orderByDescending("createdAt")),
            (QStringList{"sb", "sa", "ts", "i3", "d2", "t", "f", "n"}));
}

// The documents are written in the order c, a, b. The result must still come back as a, b, c, and
// each snapshot must be marked as existing and carry its own id.
TEST_P(Queries, WithoutAnOrderResultsComeByIdAndCarryTheirIds) {
  for (const char* id : {"c", "a", "b"}) {
    await(admin().set("apartments", id, {{"numero", id}}, SetMode::Replace));
  }
  const QuerySnapshot snapshot = await(admin().runQuery(Query{"apartments", {}, {}}));
  ASSERT_EQ(snapshot.documents.size(), 3);
  for (const DocumentSnapshot& document : snapshot.documents) {
    EXPECT_TRUE(document.exists);
    EXPECT_EQ(document.data.value("numero").toString(), document.id);
  }
  EXPECT_EQ(idsOf(snapshot), (QStringList{"a", "b", "c"}));
}

// Quotes, brackets and SQL-like fragments in a key, a value or a collection name must be compared
// as plain text. A key that cannot be matched gives an empty result, not every document.
TEST_P(Queries, KeysAndValuesOfAnyTextStayWhatTheyAre) {
  const QString hostileKey = QStringLiteral("x' OR 1=1) --\"$.[0]");
  const QString hostileValue = QStringLiteral("'; DROP TABLE documents; --");
  await(admin().set("apartments", "hit", {{hostileKey, hostileValue}}, SetMode::Replace));
  await(admin().set("apartments", "miss", {{"x", hostileValue}}, SetMode::Replace));
  const Query apartments{"apartments", {}, {}};
  EXPECT_EQ(idsOf(apartments.where(hostileKey, hostileValue)), QStringList{"hit"});
  EXPECT_EQ(idsOf(apartments.where(hostileKey, "other")), QStringList{});
  EXPECT_EQ(idsOf(apartments.orderByDescending(hostileKey)), QStringList{"hit"});
  EXPECT_EQ(idsOf(apartments), (QStringList{"hit", "miss"}));
  // This collection name is not "apartments", so no document is found.
  EXPECT_EQ(idsOf(Query{"apartments' OR '1'='1", {}, {}}), QStringList{});
}

// A filter on "a.b" must not reach into the map stored under "a". Only a filter on "a" with the
// whole map finds the nested document.
TEST_P(Queries, ADottedKeyIsOneTopLevelKeyNotAPath) {
  await(admin().set("apartments", "nested", {{"a", QVariantMap{{"b", 1}}}}, SetMode::Replace));
  await(admin().set("apartments", "dotted", {{"a.b", 1}}, SetMode::Replace));
  EXPECT_EQ(idsOf(Query{"apartments", {}, {}}.where("a.b", 1)), QStringList{"dotted"});
  EXPECT_EQ(idsOf(Query{"apartments", {}, {}}.where("a", QVariantMap{{"b", 1}})),
            QStringList{"nested"});
}

}  // namespace
}  // namespace corvane::platform::contract
