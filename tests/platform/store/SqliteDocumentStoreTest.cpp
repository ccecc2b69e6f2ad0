/*
 * Exercises SqliteDocumentStore on real files: documents outlive the store and share the file with
 * other tables, the store may be destroyed on its own worker thread, bad names are refused,
 * documents nested too deeply are skipped yet still removable, large results keep their order, and
 * opening copes with an older schema, unusable files, a concurrent writer and several processes
 * starting at once. Most tests use the fixture's unrestricted store on a temporary file and reach
 * the file directly through sqlite3 to set up states the store itself would not write.
 */
#include "local/SqliteDocumentStore.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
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
    // EXPECT_TRUE does not stop the test, so a missing document still returns its empty data and
    // the caller's comparison reports the difference too.
    EXPECT_TRUE(snapshot.exists) << collection.toStdString() << "/" << id.toStdString();
    return snapshot.data;
  }

  testing::TemporaryDatabase database_;
  std::shared_ptr<SqliteDocumentStore> store_ =
      SqliteDocumentStore::openUnrestricted(database_.path());
};

TEST_F(SqliteDocumentStoreTest, DocumentsOutliveTheStoreAndShareTheFileWithOtherTables) {
  await(store_->set("users", "u", {{"email", "a@b.c"}}, SetMode::Replace));
  // Dropping the store before the other connection opens shows the document was on disk, not only
  // held by the store.
  store_.reset();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(database_.path().toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TABLE auth_accounts (email TEXT); "
                         "INSERT INTO auth_accounts VALUES ('a@b.c')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Reopening runs the store's opening steps on a file that already holds its own tables and the
  // unrelated auth_accounts, which must survive.
  store_ = SqliteDocumentStore::openUnrestricted(database_.path());
  EXPECT_EQ(read("users", "u"), (QVariantMap{{"email", "a@b.c"}}));
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM auth_accounts", -1, &count, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  // The other connection, opened before the reopen, still counts its single row.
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
  // Committing releases the lock, so the queued write can finish and the continuation can run.
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  chained.waitForFinished();
  EXPECT_TRUE(continued);
  // The store may be destroyed a little after `chained` finishes, so the weak pointer is polled
  // until it expires; a destructor waiting on its own thread would never let it expire.
  ASSERT_TRUE(testing::processEventsUntil([&] { return watched.expired(); }));
  // A fresh store reads back the write made before the old one was destroyed.
  store_ = SqliteDocumentStore::openUnrestricted(database_.path());
  EXPECT_EQ(read("payments", "p"), (QVariantMap{{"n", 1}}));
}

// Names that UTF-8 cannot carry would be stored as "?" and collide; NUL ends a name in C.
TEST_F(SqliteDocumentStoreTest, NamesWithANulOrALoneSurrogateAreRefused) {
  const QString nul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
  // 0xD800 is a high surrogate with no low surrogate after it, so the string is not valid UTF-16.
  const QString lone = QStringLiteral("a") + QChar(0xD800);
  const struct {
    const char* name;
    QString collection;
    QString id;
    QVariantMap data;
  } cases[] = {
      {"NUL in a collection name", nul, "id", {{"a", 1}}},
      {"lone surrogate in a collection name", lone, "id", {{"a", 1}}},
      {"NUL in an id", "payments", nul, {{"a", 1}}},
      {"lone surrogate in an id", "payments", lone, {{"a", 1}}},
      {"NUL in a key", "payments", "id", {{nul, 1}}},
      {"lone surrogate in a nested key", "payments", "id", {{"m", QVariantMap{{lone, 1}}}}},
      {"lone surrogate in a text", "payments", "id", {{"t", lone}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case must fail with invalid-argument, whether the bad text is the collection, the id,
    // a key at any depth or a text value.
    EXPECT_EQ(errorCode([&] { await(store_->set(c.collection, c.id, c.data, SetMode::Replace)); }),
              codes::kInvalidArgument);
  }
  // None of the refused writes into payments left a document behind.
  EXPECT_TRUE(await(store_->runQuery(Query{"payments", {}, {}})).documents.isEmpty());
}

// A document nested deeper than the store now accepts, written by an earlier version: `levels`
// maps around a number, beside the owner's id.
void storeDamaged(const QString& database, const char* id, int levels) {
  QByteArray json = R"({"userId":"alice","deep":)";
  for (int i = 0; i < levels; ++i) json += R"({"k":)";
  // For levels = 2 the text is {"userId":"alice","deep":{"k":{"k":1}}}: two opening maps, the 1,
  // their two closing braces and one for the outer object.
  json += '1' + QByteArray(levels, '}') + '}';
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(database.toUtf8().constData(), &raw), SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  // INSERT OR REPLACE lets each loop round damage the same ids again after the store has removed
  // or replaced them.
  ASSERT_EQ(sqlite3_prepare_v2(raw,
                               "INSERT OR REPLACE INTO documents (collection, id, data) "
                               "VALUES ('payments', ?1, ?2)",
                               -1, &insert, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(insert, 1, id, -1, SQLITE_STATIC);
  // The length is passed explicitly, and SQLITE_STATIC is enough because json outlives the step
  // that reads it.
  sqlite3_bind_text(insert, 2, json.constData(), int(json.size()), SQLITE_STATIC);
  EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
  sqlite3_finalize(insert);
  sqlite3_close(raw);
}

TEST_F(SqliteDocumentStoreTest, ADamagedDocumentHidesNoOtherAndCanStillBeReplacedOrDeleted) {
  const auto identity = std::make_shared<testing::SwitchableIdentity>("alice");
  const auto alices = SqliteDocumentStore::open(database_.path(), identity);
  await(store_->set("payments", "healthy", {{"userId", "alice"}}, SetMode::Replace));
  const Query payments = Query{"payments", {}, {}}.where("userId", "alice");
  // Each depth is stored both as "deep", to be removed, and as "replaced", to be overwritten.
  for (const int levels : {300, 2500, 30000}) {
    SCOPED_TRACE(levels);
    storeDamaged(database_.path(), "deep", levels);
    storeDamaged(database_.path(), "replaced", levels);
    // Reading the damaged document fails with internal, yet both the owner's query and the
    // unrestricted query over the whole collection return only "healthy", with both damaged
    // documents skipped.
    EXPECT_EQ(errorCode([&] { await(alices->get("payments", "deep")); }), codes::kInternal);
    const QuerySnapshot found = await(alices->runQuery(payments));
    ASSERT_EQ(found.documents.size(), 1);
    EXPECT_EQ(found.documents.first().id, "healthy");
    EXPECT_EQ(await(store_->runQuery(Query{"payments", {}, {}})).documents.size(), 1);

    // Alice can remove one damaged document and replace the other although neither decodes,
    // because her userId comes before the nested part.
    await(alices->remove("payments", "deep"));
    await(alices->set("payments", "replaced", {{"userId", "alice"}, {"n", 1}}, SetMode::Replace));
    EXPECT_FALSE(await(store_->get("payments", "deep")).exists);
    EXPECT_EQ(read("payments", "replaced"), (QVariantMap{{"userId", "alice"}, {"n", 1}}));
    // Removing the replacement leaves only "healthy", so the next depth starts from the same
    // state.
    await(store_->remove("payments", "replaced"));
  }
}

// A large result is decoded in parts side by side: its order, its data and the damaged
// documents' single console lines must not depend on which part a document fell in.
TEST_F(SqliteDocumentStoreTest, ALargeResultKeepsItsOrderAndSkipsEachDamagedDocumentOnce) {
  constexpr int kDocuments = 1000;
  // Ids are zero-padded to four digits so that text order matches numeric order: d0009 sorts
  // before d0010.
  const auto idOf = [](int i) { return QStringLiteral("d%1").arg(i, 4, 10, QLatin1Char('0')); };
  QFuture<void> last;
  for (int i = 0; i < kDocuments; ++i) {
    last = store_->set("payments", idOf(i), {{"n", i}}, SetMode::Replace);
  }
  await(last);
  const QList<int> damaged{1, 500, 999};
  // Damaged documents sit near the start, in the middle and at the end of the 1000, so at least
  // the first and last parts of a split result contain one.
  for (const int i : damaged) storeDamaged(database_.path(), idOf(i).toUtf8().constData(), 300);
  ::testing::internal::CaptureStdout();
  const QuerySnapshot first = await(store_->runQuery(Query{"payments", {}, {}}));
  // Both queries write to the same captured output, and each line is expected once in all, so a
  // damaged document is reported only the first time it is skipped.
  const QuerySnapshot again = await(store_->runQuery(Query{"payments", {}, {}}));
  const std::string console = ::testing::internal::GetCapturedStdout();
  for (const QuerySnapshot& found : {first, again}) {
    // 1000 documents less the 3 damaged ones gives 997.
    ASSERT_EQ(found.documents.size(), kDocuments - damaged.size());
    int expected = 0;
    for (const DocumentSnapshot& document : found.documents) {
      while (damaged.contains(expected)) ++expected;
      ASSERT_EQ(document.id, idOf(expected));
      EXPECT_EQ(document.data.value("n").toInt(), expected);
      ++expected;
    }
  }
  for (const int i : damaged) {
    const std::string line =
        "Skipping a damaged stored document: payments/" + idOf(i).toStdString() + "\n";
    EXPECT_EQ(QByteArray::fromStdString(console).count(line.c_str()), 1) << line;
  }
}

TEST(SqliteDocumentStoreOpenTest, AFileWrittenBeforeTheFieldIndexIsIndexedWhenOpened) {
  testing::TemporaryDatabase database;
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(database.path().toUtf8().constData(), &raw), SQLITE_OK);
  // The table is built without the store's field index; one payment stores annee as a number, one
  // as text, and one row holds truncated JSON.
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TABLE documents (collection TEXT NOT NULL, id TEXT NOT NULL,"
                         " data TEXT NOT NULL, PRIMARY KEY (collection, id)) WITHOUT ROWID;"
                         "INSERT INTO documents VALUES"
                         " ('payments', 'p1', '{\"annee\":2025,\"userId\":\"u\"}'),"
                         " ('payments', 'p2', '{\"annee\":\"2025\",\"userId\":\"u\"}'),"
                         " ('payments', 'damaged', '{\"userId\":');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  const auto store = SqliteDocumentStore::openUnrestricted(database.path());
  const Query payments = Query{"payments", {}, {}}.where("userId", "u");
  // Opening indexed the existing rows: both good payments are found, and the truncated row neither
  // appears nor makes the open fail.
  EXPECT_EQ(await(store->runQuery(payments)).documents.size(), 2);
  const QuerySnapshot integers = await(store->runQuery(payments.where("annee", 2025)));
  ASSERT_EQ(integers.documents.size(), 1);
  // The number 2025 matches only p1, so the index keeps the text "2025" apart from the number.
  EXPECT_EQ(integers.documents.first().id, "p1");
}

TEST(SqliteDocumentStoreOpenTest, AnUnusableFileIsUnavailable) {
  testing::TemporaryDatabase database;
  EXPECT_EQ(errorCode([&] {
              // A path under folders that do not exist cannot be opened at all.
              SqliteDocumentStore::openUnrestricted(database.path() + "/missing/folder/db");
            }),
            codes::kUnavailable);
  QFile garbage(database.path());
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  // 4096 bytes of 'x' do not start with a SQLite header, so the file is not a database; it must be
  // refused with the same code.
  garbage.write(QByteArray(4096, 'x'));
  garbage.close();
  EXPECT_EQ(errorCode([&] { SqliteDocumentStore::openUnrestricted(database.path()); }),
            codes::kUnavailable);
}

// The first column of the statement's first row, read on a connection of its own.
QString firstAnswer(const QString& database, const char* sql) {
  sqlite3* raw = nullptr;
  QString answer;
  if (sqlite3_open(database.toUtf8().constData(), &raw) == SQLITE_OK) {
    // Returns an empty string when opening fails or the statement yields no row.
    sqlite3_exec(
        raw, sql,
        [](void* out, int, char** values, char**) {
          *static_cast<QString*>(out) = QString::fromUtf8(values[0]);
          // A non-zero return stops sqlite3_exec after the first row, which is all that is needed;
          // the abort result it then reports is ignored.
          return 1;
        },
        &answer, nullptr);
  }
  sqlite3_close(raw);
  return answer;
}

// Changing the journal mode turns a read into a write, and SQLite answers such a change with
// SQLITE_BUSY at once while another connection writes, whatever the busy timeout.
TEST(SqliteDocumentStoreOpenTest, OpeningAFileNotYetInWalWaitsForAnotherConnectionsWrite) {
  testing::TemporaryDatabase database;
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(database.path().toUtf8().constData(), &writer), SQLITE_OK);
  sqlite3_busy_timeout(writer, 5000);
  // CREATE TABLE commits at once, leaving a file in the default rollback-journal mode; BEGIN
  // IMMEDIATE then holds its write lock with an uncommitted insert.
  ASSERT_EQ(
      sqlite3_exec(writer, "CREATE TABLE other (x); BEGIN IMMEDIATE; INSERT INTO other VALUES (1)",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  // The commit comes 300 ms later from another thread, so the open must wait for it rather than
  // give up on the first SQLITE_BUSY.
  std::thread committer([writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
  });
  QString failure;
  // Any error is kept as text so the expectation shows its message; an empty string means the open
  // succeeded.
  try {
    SqliteDocumentStore::openUnrestricted(database.path());
  } catch (const CloudError& error) {
    failure = error.toString();
  }
  committer.join();
  sqlite3_close(writer);
  EXPECT_EQ(failure.toStdString(), "");
  // The store's open leaves the file in WAL mode.
  EXPECT_EQ(firstAnswer(database.path(), "PRAGMA journal_mode"), "wal");
}

// Two windows started at once on a first run, each opening the accounts and the store.
TEST(SqliteDocumentStoreOpenTest, ProgramsStartedTogetherOnANewFileAllOpenAndWrite) {
  constexpr int kPrograms = 4;
  // Each of 50 rounds uses a new file, since the race is on a file nobody has set up yet.
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    testing::TemporaryDatabase database;
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int i = 0; i < kPrograms; ++i) {
      programs.emplace_back(std::make_unique<QProcess>())
          ->start(testing::helperProgram(), {"start-on-cue", database.path(), QString::number(i)});
    }
    // Each helper prints "ready" before waiting for its cue, so all four are running before any
    // receives "go" and they open the file at nearly the same moment.
    for (auto& program : programs)
      ASSERT_TRUE(program->bytesAvailable() > 0 || program->waitForReadyRead(10000));
    for (auto& program : programs) {
      program->write("go\n");
      program->waitForBytesWritten();
    }
    for (auto& program : programs) {
      ASSERT_TRUE(program->waitForFinished(20000));
      // The helper exits with 2 and prints the error on stderr when opening or writing throws a
      // CloudError, so the message appears beside a failed check.
      EXPECT_EQ(program->exitCode(), 0) << program->readAllStandardError().toStdString();
    }
    EXPECT_EQ(firstAnswer(database.path(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(firstAnswer(database.path(), "PRAGMA journal_mode"), "wal");
    const auto store = SqliteDocumentStore::openUnrestricted(database.path());
    // Each helper sets race/<its index>, so exactly four documents mean every helper's write
    // landed.
    EXPECT_EQ(await(store->runQuery(Query{"race", {}, {}})).documents.size(), kPrograms);
  }
}

}  // namespace
}  // namespace corvane::platform::local
