/*
 * Checks the single-document behaviour that every backend must share: generated ids, and Replace
 * versus Merge versus update. It also covers removal, round trips that keep value types, and
 * server timestamps. Invalid values and names must be refused without writing anything. Writes
 * started back to back must be applied and completed in the order they were issued. Every test
 * writes and reads through the unrestricted handle, so access rules play no part.
 */
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include <mutex>
#include <vector>

#include "DocumentDatabaseContract.h"

namespace corvane::platform::contract {
namespace {

TEST_P(Documents, AddStoresUnderGeneratedTwentyCharacterIds) {
  // Generated ids are exactly 20 ASCII letters or digits.
  const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9]{20}$"));
  QSet<QString> ids;
  for (int i = 0; i < 50; ++i) {
    const QString id = await(admin().add("apartments", {{"numero", QString::number(i)}}));
    EXPECT_TRUE(idForm.match(id).hasMatch()) << id.toStdString();
    ids.insert(id);
  }
  // 50 distinct ids show that add reused no id across these calls.
  EXPECT_EQ(ids.size(), 50);
  EXPECT_TRUE(read("apartments", *ids.begin()).contains("numero"));
}

TEST_P(Documents, SetReplacesTheWholeDocument) {
  await(admin().set("users", "u", {{"a", 1}, {"b", 2}}, SetMode::Replace));
  await(admin().set("users", "u", {{"c", 3}}, SetMode::Replace));
  // The int 3 reads back as qint64.
  EXPECT_EQ(read("users", "u"), (QVariantMap{{"c", qint64(3)}}));
}

TEST_P(Documents, MergeKeepsUntouchedNestedKeys) {
  await(admin().set("accounting", "u",
                    {{"2025", QVariantMap{{"01 Janvier", QVariantMap{{"eau", "10"}, {"gaz", "5"}}},
                                          {"02 Février", QVariantMap{{"eau", "7"}}}}},
                     {"lastUpdated", "x"}},
                    SetMode::Replace));
  // Merge descends into nested maps: only gaz under 01 Janvier changes, while eau, the other month
  // and lastUpdated stay.
  await(admin().set("accounting", "u",
                    {{"2025", QVariantMap{{"01 Janvier", QVariantMap{{"gaz", "6"}}}}}},
                    SetMode::Merge));
  const QVariantMap year = read("accounting", "u").value("2025").toMap();
  EXPECT_EQ(year.value("01 Janvier").toMap(), (QVariantMap{{"eau", "10"}, {"gaz", "6"}}));
  EXPECT_EQ(year.value("02 Février").toMap(), (QVariantMap{{"eau", "7"}}));
  EXPECT_EQ(read("accounting", "u").value("lastUpdated"), QVariant("x"));
}

TEST_P(Documents, MergeCreatesAMissingDocument) {
  await(admin().set("users", "new", {{"syndicName", "Syndic"}}, SetMode::Merge));
  EXPECT_EQ(read("users", "new"), (QVariantMap{{"syndicName", "Syndic"}}));
}

TEST_P(Documents, UpdateChangesOnlyTheGivenTopLevelKeys) {
  await(admin().set("payments", "p", {{"montant", "100.00"}, {"mois", "01"}}, SetMode::Replace));
  // Update replaces montant as a whole, here even turning its text into a double, and leaves mois
  // as it was.
  await(admin().update("payments", "p", {{"montant", 120.5}}));
  EXPECT_EQ(read("payments", "p"), (QVariantMap{{"montant", 120.5}, {"mois", "01"}}));
}

TEST_P(Documents, UpdateOfAMissingDocumentIsNotFoundAndCreatesNothing) {
  EXPECT_EQ(writeCode(admin().update("payments", "missing", {{"a", 1}})), codes::kNotFound);
  EXPECT_FALSE(stored("payments", "missing").exists);
}

TEST_P(Documents, RemoveDeletesAndAMissingDocumentIsNoError) {
  await(admin().set("receipts", "r", {{"a", 1}}, SetMode::Replace));
  await(admin().remove("receipts", "r"));
  const DocumentSnapshot gone = stored("receipts", "r");
  EXPECT_FALSE(gone.exists);
  EXPECT_TRUE(gone.data.isEmpty());
  // Removing a missing document succeeds, so writeCode reports none.
  EXPECT_EQ(writeCode(admin().remove("receipts", "never-there")), "none");
}

TEST_P(Documents, ValuesRoundTripWithTheirTypes) {
  // The nanoseconds are a multiple of 1000, so the value survives the microsecond precision that
  // stored timestamps keep.
  const Timestamp local{1765871718, 123456000};
  const QVariantMap written{
      {"null", QVariant()},
      {"flag", true},
      {"int", 2025},
      {"big", qint64(1) << 60},
      {"whole", 1500.0},
      {"fraction", 0.1},
      {"text", "Appartement \"A\" — 3ᵉ étage"},
      {"time", QVariant::fromValue(local)},
      {"list", QVariantList{1, 2.0, "x", QVariant::fromValue(local)}},
      {"map", QVariantMap{{"deep", QVariantMap{{"d", 3.0}}}}},
  };
  await(admin().set("apartments", "a", written, SetMode::Replace));
  const QVariantMap back = read("apartments", "a");
  EXPECT_FALSE(back.value("null").isValid());
  EXPECT_EQ(back.value("flag").metaType(), QMetaType::fromType<bool>());
  // A plain int comes back widened to qint64.
  EXPECT_EQ(back.value("int").metaType(), QMetaType::fromType<qint64>());
  EXPECT_EQ(back.value("int").toLongLong(), 2025);
  EXPECT_EQ(back.value("big").toLongLong(), qint64(1) << 60);
  // Whole-number doubles stay doubles and are not narrowed to integers.
  EXPECT_EQ(back.value("whole").metaType(), QMetaType::fromType<double>());
  EXPECT_EQ(back.value("whole").toDouble(), 1500.0);
  EXPECT_EQ(back.value("fraction").toDouble(), 0.1);
  EXPECT_EQ(back.value("text"), written.value("text"));
  ASSERT_TRUE(isTimestamp(back.value("time")));
  EXPECT_EQ(back.value("time").value<Timestamp>(), local);
  const QVariantList list = back.value("list").toList();
  ASSERT_EQ(list.size(), 4);
  // Inside a list, 2.0 also keeps its double type.
  EXPECT_EQ(list.at(1).metaType(), QMetaType::fromType<double>());
  EXPECT_EQ(list.at(3).value<Timestamp>(), local);
  EXPECT_EQ(back.value("map").toMap().value("deep").toMap().value("d").metaType(),
            QMetaType::fromType<double>());
}

TEST_P(Documents, ServerTimestampIsTheCommitTimeAtEveryMapDepth) {
  // before and after bound the commit, so the stored time must fall between them.
  const Timestamp before = Timestamp::now();
  await(admin().set(
      "users", "u",
      {{"createdAt", serverTimestamp()}, {"nested", QVariantMap{{"at", serverTimestamp()}}}},
      SetMode::Replace));
  const Timestamp after = Timestamp::now();
  const QVariantMap back = read("users", "u");
  ASSERT_TRUE(isTimestamp(back.value("createdAt")));
  const Timestamp committed = back.value("createdAt").value<Timestamp>();
  EXPECT_LE(before, committed);
  EXPECT_LE(committed, after);
  // Every serverTimestamp placeholder in one write resolves to the same commit time, nested ones
  // included.
  EXPECT_EQ(back.value("nested").toMap().value("at").value<Timestamp>(), committed);
}

TEST_P(Documents, RefusedValuesAndNamesAreInvalidArgumentsAndStoreNothing) {
  await(admin().set("apartments", "a", {{"numero", "1"}}, SetMode::Replace));
  const struct {
    const char* name;
    std::function<QFuture<void>()> write;
  } cases[] = {
      {"unsupported type",
       [&] {
         // QDateTime is not a storable type; stored times go through Timestamp instead.
         return admin().set("apartments", "a", {{"d", QDateTime()}}, SetMode::Replace);
       }},
      {"reserved key",
       [&] {
         // Keys wrapped in double underscores are refused, both at the top level and nested inside
         // a map.
         return admin().update("apartments", "a", {{"__name__", 1}});
       }},
      {"nested reserved key",
       [&] {
         return admin().set("apartments", "a", {{"m", QVariantMap{{"__x__", 1}}}}, SetMode::Merge);
       }},
      {"empty id",
       [&] {
         return admin().set("apartments", "", {{"a", 1}}, SetMode::Replace);
       }},
      {"id with a slash",
       [&] {
         return admin().set("apartments", "a/b", {{"a", 1}}, SetMode::Replace);
       }},
      {"empty collection", [&] { return admin().remove("", "a"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(writeCode(c.write()), codes::kInvalidArgument);
  }
  EXPECT_EQ(errorCode([&] {
              // add is checked apart from the table because it yields the new id; QByteArray
              // values are refused as well.
              await(admin().add("apartments", {{"b", QByteArray("x")}}));
            }),
            codes::kInvalidArgument);
  // None of the refused writes altered a or created another document.
  EXPECT_EQ(read("apartments", "a"), (QVariantMap{{"numero", "1"}}));
  EXPECT_EQ(idsOf(Query{"apartments", {}, {}}), QStringList{"a"});
  EXPECT_EQ(errorCode([&] {
              // A serverTimestamp placeholder cannot be used as a query filter value.
              idsOf(Query{"apartments", {}, {}}.where("t", serverTimestamp()));
            }),
            codes::kInvalidArgument);
}

TEST_P(Documents, ABurstStartedWithoutWaitingIsAppliedInOrder) {
  // 300 writes alternate Replace and Merge without being awaited, so each must be applied after
  // the one before it.
  constexpr int kWrites = 300;
  std::mutex mutex;
  std::vector<int> completed;
  QList<QFuture<void>> futures;
  for (int i = 0; i < kWrites; ++i) {
    QFuture<void> write =
        i % 2 == 0 ? admin().set("payments", "p", {{"n", i}}, SetMode::Replace)
                   : admin().set("payments", "p", {{"n", i}, {"odd", i}}, SetMode::Merge);
    // Launch::Sync runs the continuation on whichever thread completes the write, so the mutex
    // guards completed.
    futures.append(write.then(QtFuture::Launch::Sync, [&, i] {
      const std::lock_guard lock(mutex);
      completed.push_back(i);
    }));
  }
  for (QFuture<void>& future : futures) await(future);
  // The last write, 299, is odd and merges into 298's Replace, so n and odd both hold 299; if a
  // Replace had landed last, odd would be missing.
  EXPECT_EQ(read("payments", "p"), (QVariantMap{{"n", kWrites - 1}, {"odd", kWrites - 1}}));
  ASSERT_EQ(completed.size(), std::size_t(kWrites));
  // Completions must also be reported in the order the writes were started.
  for (int i = 0; i < kWrites; ++i) EXPECT_EQ(completed[std::size_t(i)], i);
}

}  // namespace
}  // namespace corvane::platform::contract
