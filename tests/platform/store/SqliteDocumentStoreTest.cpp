#include "local/SqliteDocumentStore.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "StoreTestSupport.h"

namespace corvane::platform::local {
namespace {

using testing::await;
using testing::errorCode;

class SqliteDocumentStoreTest : public ::testing::Test {
 protected:
  QVariantMap read(const QString& collection, const QString& id) {
    const DocumentSnapshot snapshot = await(store_->get(collection, id));
    EXPECT_TRUE(snapshot.exists) << collection.toStdString() << "/" << id.toStdString();
    return snapshot.data;
  }

  QStringList idsOf(const Query& query) {
    QStringList ids;
    for (const DocumentSnapshot& document : await(store_->runQuery(query)).documents) {
      ids.append(document.id);
    }
    return ids;
  }

  testing::TemporaryDatabase database_;
  std::shared_ptr<SqliteDocumentStore> store_ =
      SqliteDocumentStore::openUnrestricted(database_.path());
};

TEST_F(SqliteDocumentStoreTest, AddStoresUnderGeneratedTwentyCharacterIds) {
  const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9]{20}$"));
  QSet<QString> ids;
  for (int i = 0; i < 50; ++i) {
    const QString id = await(store_->add("apartments", {{"numero", QString::number(i)}}));
    EXPECT_TRUE(idForm.match(id).hasMatch()) << id.toStdString();
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 50);
  const QString any = *ids.begin();
  EXPECT_TRUE(read("apartments", any).contains("numero"));
}

TEST_F(SqliteDocumentStoreTest, SetReplacesTheWholeDocument) {
  await(store_->set("users", "u", {{"a", 1}, {"b", 2}}, SetMode::Replace));
  await(store_->set("users", "u", {{"c", 3}}, SetMode::Replace));
  EXPECT_EQ(read("users", "u"), (QVariantMap{{"c", qint64(3)}}));
}

TEST_F(SqliteDocumentStoreTest, MergeKeepsUntouchedNestedKeys) {
  await(store_->set("accounting", "u",
                    {{"2025", QVariantMap{{"01 Janvier", QVariantMap{{"eau", "10"}, {"gaz", "5"}}},
                                          {"02 Février", QVariantMap{{"eau", "7"}}}}},
                     {"lastUpdated", "x"}},
                    SetMode::Replace));
  await(store_->set("accounting", "u",
                    {{"2025", QVariantMap{{"01 Janvier", QVariantMap{{"gaz", "6"}}}}}},
                    SetMode::Merge));
  const QVariantMap year = read("accounting", "u").value("2025").toMap();
  EXPECT_EQ(year.value("01 Janvier").toMap(), (QVariantMap{{"eau", "10"}, {"gaz", "6"}}));
  EXPECT_EQ(year.value("02 Février").toMap(), (QVariantMap{{"eau", "7"}}));
  EXPECT_EQ(read("accounting", "u").value("lastUpdated"), QVariant("x"));
}

TEST_F(SqliteDocumentStoreTest, MergeCreatesAMissingDocument) {
  await(store_->set("users", "new", {{"syndicName", "Syndic"}}, SetMode::Merge));
  EXPECT_EQ(read("users", "new"), (QVariantMap{{"syndicName", "Syndic"}}));
}

TEST_F(SqliteDocumentStoreTest, UpdateChangesOnlyTheGivenTopLevelKeys) {
  await(store_->set("payments", "p", {{"montant", "100.00"}, {"mois", "01"}}, SetMode::Replace));
  await(store_->update("payments", "p", {{"montant", 120.5}}));
  EXPECT_EQ(read("payments", "p"), (QVariantMap{{"montant", 120.5}, {"mois", "01"}}));
}

TEST_F(SqliteDocumentStoreTest, UpdateOfAMissingDocumentIsNotFoundAndCreatesNothing) {
  EXPECT_EQ(errorCode([&] {
              await(store_->update("payments", "missing", {{"a", 1}}));
            }),
            codes::kNotFound);
  EXPECT_FALSE(await(store_->get("payments", "missing")).exists);
}

TEST_F(SqliteDocumentStoreTest, RemoveDeletesAndAMissingDocumentIsNoError) {
  await(store_->set("receipts", "r", {{"a", 1}}, SetMode::Replace));
  await(store_->remove("receipts", "r"));
  const DocumentSnapshot gone = await(store_->get("receipts", "r"));
  EXPECT_FALSE(gone.exists);
  EXPECT_TRUE(gone.data.isEmpty());
  EXPECT_EQ(errorCode([&] { await(store_->remove("receipts", "never-there")); }), "none");
}

TEST_F(SqliteDocumentStoreTest, ValuesRoundTripWithTheirTypes) {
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
  await(store_->set("apartments", "a", written, SetMode::Replace));
  const QVariantMap back = read("apartments", "a");
  EXPECT_FALSE(back.value("null").isValid());
  EXPECT_EQ(back.value("flag").metaType(), QMetaType::fromType<bool>());
  EXPECT_EQ(back.value("int").metaType(), QMetaType::fromType<qint64>());
  EXPECT_EQ(back.value("int").toLongLong(), 2025);
  EXPECT_EQ(back.value("big").toLongLong(), qint64(1) << 60);
  EXPECT_EQ(back.value("whole").metaType(), QMetaType::fromType<double>());
  EXPECT_EQ(back.value("whole").toDouble(), 1500.0);
  EXPECT_EQ(back.value("fraction").toDouble(), 0.1);
  EXPECT_EQ(back.value("text"), written.value("text"));
  ASSERT_TRUE(isTimestamp(back.value("time")));
  EXPECT_EQ(back.value("time").value<Timestamp>(), local);
  const QVariantList list = back.value("list").toList();
  ASSERT_EQ(list.size(), 4);
  EXPECT_EQ(list.at(1).metaType(), QMetaType::fromType<double>());
  EXPECT_EQ(list.at(3).value<Timestamp>(), local);
  EXPECT_EQ(back.value("map").toMap().value("deep").toMap().value("d").metaType(),
            QMetaType::fromType<double>());
}

TEST_F(SqliteDocumentStoreTest, ServerTimestampIsTheCommitTimeEverywhereInTheDocument) {
  const Timestamp before = Timestamp::now();
  await(store_->set("users", "u",
                    {{"createdAt", serverTimestamp()},
                     {"nested", QVariantMap{{"at", serverTimestamp()}}},
                     {"list", QVariantList{serverTimestamp()}}},
                    SetMode::Replace));
  const Timestamp after = Timestamp::now();
  const QVariantMap back = read("users", "u");
  ASSERT_TRUE(isTimestamp(back.value("createdAt")));
  const Timestamp committed = back.value("createdAt").value<Timestamp>();
  EXPECT_LE(before, committed);
  EXPECT_LE(committed, after);
  EXPECT_EQ(back.value("nested").toMap().value("at").value<Timestamp>(), committed);
  EXPECT_EQ(back.value("list").toList().value(0).value<Timestamp>(), committed);
}

TEST_F(SqliteDocumentStoreTest, RefusedValuesAndNamesAreInvalidArgumentsAndStoreNothing) {
  await(store_->set("apartments", "a", {{"numero", "1"}}, SetMode::Replace));
  const struct {
    const char* name;
    std::function<QFuture<void>()> write;
  } cases[] = {
      {"unsupported type",
       [&] {
         return store_->set("apartments", "a", {{"d", QDateTime()}}, SetMode::Replace);
       }},
      {"reserved key",
       [&] {
         return store_->update("apartments", "a", {{"__name__", 1}});
       }},
      {"nested reserved key",
       [&] {
         return store_->set("apartments", "a", {{"m", QVariantMap{{"__x__", 1}}}}, SetMode::Merge);
       }},
      {"empty id",
       [&] {
         return store_->set("apartments", "", {{"a", 1}}, SetMode::Replace);
       }},
      {"id with a slash",
       [&] {
         return store_->set("apartments", "a/b", {{"a", 1}}, SetMode::Replace);
       }},
      {"empty collection", [&] { return store_->remove("", "a"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorCode([&] { await(c.write()); }), codes::kInvalidArgument);
  }
  EXPECT_EQ(errorCode([&] {
              await(store_->add("apartments", {{"b", QByteArray("x")}}));
            }),
            codes::kInvalidArgument);
  EXPECT_EQ(read("apartments", "a"), (QVariantMap{{"numero", "1"}}));
  EXPECT_EQ(idsOf(Query{"apartments", {}, {}}), QStringList{"a"});
  EXPECT_EQ(errorCode([&] {
              idsOf(Query{"apartments", {}, {}}.where("t", serverTimestamp()));
            }),
            codes::kInvalidArgument);
}

TEST_F(SqliteDocumentStoreTest, EqualityFiltersAreTypeSensitive) {
  await(store_->set("payments", "text", {{"annee", "2025"}}, SetMode::Replace));
  await(store_->set("payments", "integer", {{"annee", 2025}}, SetMode::Replace));
  await(store_->set("payments", "double", {{"annee", 2025.0}}, SetMode::Replace));
  await(store_->set("payments", "true", {{"annee", true}}, SetMode::Replace));
  await(store_->set("payments", "one", {{"annee", 1}}, SetMode::Replace));
  await(store_->set("payments", "null", {{"annee", QVariant()}}, SetMode::Replace));
  await(store_->set("payments", "absent", {{"mois", "01"}}, SetMode::Replace));
  const Query payments{"payments", {}, {}};
  EXPECT_EQ(idsOf(payments.where("annee", 2025)), (QStringList{"double", "integer"}));
  EXPECT_EQ(idsOf(payments.where("annee", 2025.0)), (QStringList{"double", "integer"}));
  EXPECT_EQ(idsOf(payments.where("annee", "2025")), QStringList{"text"});
  EXPECT_EQ(idsOf(payments.where("annee", true)), QStringList{"true"});
  EXPECT_EQ(idsOf(payments.where("annee", 1)), QStringList{"one"});
  EXPECT_EQ(idsOf(payments.where("annee", QVariant())), QStringList{"null"});
}

TEST_F(SqliteDocumentStoreTest, FiltersCombineAndMatchTimestampsAndLists) {
  const QVariant time = QVariant::fromValue(Timestamp{1700000000, 500000});
  await(store_->set("accounting_proofs", "a", {{"userId", "u"}, {"year", 2025}, {"at", time}},
                    SetMode::Replace));
  await(store_->set("accounting_proofs", "b", {{"userId", "u"}, {"year", 2024}, {"at", time}},
                    SetMode::Replace));
  await(store_->set("accounting_proofs", "c",
                    {{"userId", "v"}, {"year", 2025}, {"tags", QVariantList{"x", 1}}},
                    SetMode::Replace));
  const Query proofs{"accounting_proofs", {}, {}};
  EXPECT_EQ(idsOf(proofs.where("userId", "u").where("year", 2025)), QStringList{"a"});
  EXPECT_EQ(idsOf(proofs.where("at", time)), (QStringList{"a", "b"}));
  EXPECT_EQ(idsOf(proofs.where("at", QVariant::fromValue(Timestamp{1700000000, 0}))),
            QStringList{});
  EXPECT_EQ(idsOf(proofs.where("tags", QVariantList{"x", 1})), QStringList{"c"});
}

TEST_F(SqliteDocumentStoreTest,
       DescendingOrderFollowsTheServiceAcrossTypesAndLeavesOutMissingKeys) {
  const std::pair<const char*, QVariant> values[] = {
      {"n", QVariant()}, {"f", false}, {"t", true},
      {"i3", 3},         {"d2", 2.5},  {"ts", QVariant::fromValue(Timestamp{1, 0})},
      {"sa", "a"},       {"sb", "b"},
  };
  for (const auto& [id, value] : values) {
    await(store_->set("receipts", id, {{"createdAt", value}}, SetMode::Replace));
  }
  await(store_->set("receipts", "missing", {{"other", 1}}, SetMode::Replace));
  EXPECT_EQ(idsOf(Query{"receipts", {}, {}}.orderByDescending("createdAt")),
            (QStringList{"sb", "sa", "ts", "i3", "d2", "t", "f", "n"}));
}

TEST_F(SqliteDocumentStoreTest, WithoutAnOrderResultsComeByIdAndCarryTheirIds) {
  for (const char* id : {"c", "a", "b"}) {
    await(store_->set("apartments", id, {{"numero", id}}, SetMode::Replace));
  }
  const QuerySnapshot snapshot = await(store_->runQuery(Query{"apartments", {}, {}}));
  ASSERT_EQ(snapshot.documents.size(), 3);
  for (const DocumentSnapshot& document : snapshot.documents) {
    EXPECT_TRUE(document.exists);
    EXPECT_EQ(document.data.value("numero").toString(), document.id);
  }
  EXPECT_EQ(idsOf(Query{"apartments", {}, {}}), (QStringList{"a", "b", "c"}));
}

TEST_F(SqliteDocumentStoreTest, QueryKeysAndValuesCannotChangeTheSql) {
  const QString hostileKey = QStringLiteral("x' OR 1=1) --\"$.[0]");
  const QString hostileValue = QStringLiteral("'; DROP TABLE documents; --");
  await(store_->set("apartments", "hit", {{hostileKey, hostileValue}}, SetMode::Replace));
  await(store_->set("apartments", "miss", {{"x", hostileValue}}, SetMode::Replace));
  const Query apartments{"apartments", {}, {}};
  EXPECT_EQ(idsOf(apartments.where(hostileKey, hostileValue)), QStringList{"hit"});
  EXPECT_EQ(idsOf(apartments.where(hostileKey, "other")), QStringList{});
  EXPECT_EQ(idsOf(apartments.orderByDescending(hostileKey)), QStringList{"hit"});
  EXPECT_EQ(idsOf(apartments), (QStringList{"hit", "miss"}));
  EXPECT_EQ(idsOf(Query{"apartments' OR '1'='1", {}, {}}), QStringList{});
}

TEST_F(SqliteDocumentStoreTest, ADottedKeyIsOneTopLevelKeyNotAPath) {
  await(store_->set("apartments", "nested", {{"a", QVariantMap{{"b", 1}}}}, SetMode::Replace));
  await(store_->set("apartments", "dotted", {{"a.b", 1}}, SetMode::Replace));
  EXPECT_EQ(idsOf(Query{"apartments", {}, {}}.where("a.b", 1)), QStringList{"dotted"});
  EXPECT_EQ(idsOf(Query{"apartments", {}, {}}.where("a", QVariantMap{{"b", 1}})),
            QStringList{"nested"});
}

TEST_F(SqliteDocumentStoreTest, ABurstStartedWithoutWaitingIsAppliedInOrder) {
  constexpr int kWrites = 300;
  std::mutex mutex;
  std::vector<int> completed;
  QList<QFuture<void>> futures;
  for (int i = 0; i < kWrites; ++i) {
    QFuture<void> write =
        i % 2 == 0 ? store_->set("payments", "p", {{"n", i}}, SetMode::Replace)
                   : store_->set("payments", "p", {{"n", i}, {"odd", i}}, SetMode::Merge);
    futures.append(write.then(QtFuture::Launch::Sync, [&, i] {
      const std::lock_guard lock(mutex);
      completed.push_back(i);
    }));
  }
  for (QFuture<void>& future : futures) await(future);
  EXPECT_EQ(read("payments", "p"), (QVariantMap{{"n", kWrites - 1}, {"odd", kWrites - 1}}));
  ASSERT_EQ(completed.size(), std::size_t(kWrites));
  for (int i = 0; i < kWrites; ++i) EXPECT_EQ(completed[std::size_t(i)], i);
}

TEST_F(SqliteDocumentStoreTest, DocumentsOutliveTheStoreAndShareTheFileWithOtherTables) {
  await(store_->set("users", "u", {{"email", "a@b.c"}}, SetMode::Replace));
  store_.reset();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(database_.path().toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TABLE auth_accounts (email TEXT); "
                         "INSERT INTO auth_accounts VALUES ('a@b.c')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  store_ = SqliteDocumentStore::openUnrestricted(database_.path());
  EXPECT_EQ(read("users", "u"), (QVariantMap{{"email", "a@b.c"}}));
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM auth_accounts", -1, &count, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 1);
  sqlite3_finalize(count);
  sqlite3_close(other);
}

// A continuation of a store future runs on the store's worker thread; when it holds the last
// reference, the store is destroyed there and must not wait for its own thread.
TEST_F(SqliteDocumentStoreTest, TheLastReferenceMayGoInAContinuationOnTheWorkerThread) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(database_.path().toUtf8().constData(), &other), SQLITE_OK);
  // Holding the write lock keeps the write below waiting on the worker thread.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::weak_ptr<SqliteDocumentStore> watched = store_;
  QFuture<void> written = store_->set("payments", "p", {{"n", 1}}, SetMode::Replace);
  std::atomic<bool> continued = false;
  QFuture<void> chained =
      written.then([store = std::move(store_), &continued] { continued = true; });
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  chained.waitForFinished();
  EXPECT_TRUE(continued);
  ASSERT_TRUE(testing::processEventsUntil([&] { return watched.expired(); }));
  store_ = SqliteDocumentStore::openUnrestricted(database_.path());
  EXPECT_EQ(read("payments", "p"), (QVariantMap{{"n", 1}}));
}

TEST(SqliteDocumentStoreOpenTest, AnUnusableFileIsUnavailable) {
  testing::TemporaryDatabase database;
  EXPECT_EQ(errorCode([&] {
              SqliteDocumentStore::openUnrestricted(database.path() + "/missing/folder/db");
            }),
            codes::kUnavailable);
  QFile garbage(database.path());
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write(QByteArray(4096, 'x'));
  garbage.close();
  EXPECT_EQ(errorCode([&] { SqliteDocumentStore::openUnrestricted(database.path()); }),
            codes::kUnavailable);
}

}  // namespace
}  // namespace corvane::platform::local
