#include "local/SqliteDocumentStore.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>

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

  testing::TemporaryDatabase database_;
  std::shared_ptr<SqliteDocumentStore> store_ =
      SqliteDocumentStore::openUnrestricted(database_.path());
};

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
