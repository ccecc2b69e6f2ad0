// The SQLite document store against its targets: adding 10,000 documents; among 100,000
// documents of 10 users, one user's 1,000 apartments through the store and as a bare prepared
// statement served by an index on the same file (the store should stay within 2x; the same
// statement decoding its rows with Qt's JSON parser shows what decoding alone costs), and one
// apartment's 12 payments among that user's 12,000 (target 1 ms); live-query snapshot latency
// after a write in this process (target 50 ms) and in another process (target 1 s).
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "local/DataFolder.h"
#include "local/SqliteDocumentStore.h"

using corvane::platform::DocumentSnapshot;
using corvane::platform::ListenerRegistration;
using corvane::platform::Query;
using corvane::platform::QuerySnapshot;
using corvane::platform::serverTimestamp;
using corvane::platform::SetMode;
using corvane::platform::Timestamp;
using corvane::platform::local::SqliteDocumentStore;

namespace {

constexpr int kAddedDocuments = 10'000;
constexpr int kOwners = 10;
constexpr int kApartmentsPerOwner = 1'000;
constexpr int kPayments = 90'000;  // with the apartments, 100,000 documents
// The first owner's payments: 12 for each of their apartments; the others share the rest.
constexpr int kFirstOwnersPayments = 12 * kApartmentsPerOwner;
const QString kCollection = QStringLiteral("payments");
const QString kApartments = QStringLiteral("apartments");

QTemporaryDir* workFolder = nullptr;
QString queryDatabase;

QString ownerOf(int payment) {
  return QStringLiteral("user%1").arg(payment < kFirstOwnersPayments ? 0 : 1 + payment % 9);
}

QVariantMap apartmentRecord(int i) {
  return {{"userId", QStringLiteral("user%1").arg(i % kOwners)},
          {"numero", QString::number(i / kOwners)},
          {"etage", QString::number(i / kOwners % 12)},
          {"surface", QStringLiteral("72")},
          {"proprietaire", QStringLiteral("Propriétaire %1").arg(i)},
          {"telephone", QStringLiteral("0600000000")},
          {"email", QVariant()},
          {"charges", QStringLiteral("1500")},
          {"notes", QVariant()},
          {"createdAt", QStringLiteral("2025-01-01T10:00:00.000")}};
}

QVariantMap paymentRecord(int i) {
  return {
      {"userId", ownerOf(i)},
      {"appartementId", QStringLiteral("%1-apt%2").arg(ownerOf(i)).arg(i % kApartmentsPerOwner)},
      {"montant", QStringLiteral("%1.00").arg(1500 + i % 7)},
      {"mois", QStringLiteral("%1").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))},
      {"annee", QStringLiteral("2025")},
      {"type", QStringLiteral("mois")},
      {"methode", QStringLiteral("Espèces")},
      {"moisDebut", QVariant()},
      {"anneeDebut", QVariant()},
      {"moisFin", QVariant()},
      {"anneeFin", QVariant()},
      {"createdAt", QVariant::fromValue(Timestamp::now())}};
}

void addPayments(SqliteDocumentStore& store, int count) {
  QFuture<QString> last;
  for (int i = 0; i < count; ++i) last = store.add(kCollection, paymentRecord(i));
  last.waitForFinished();  // writes are applied in order: the last one completes last
}

void addQueryData(SqliteDocumentStore& store) {
  for (int i = 0; i < kOwners * kApartmentsPerOwner; ++i)
    store.add(kApartments, apartmentRecord(i));
  addPayments(store, kPayments);
}

QString freshDatabase(const QString& name) {
  const QString folder = workFolder->filePath(name);
  QDir().mkpath(folder);
  return corvane::platform::local::databasePath(folder);
}

void BM_Add10000Documents(benchmark::State& state) {
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto store =
        SqliteDocumentStore::openUnrestricted(freshDatabase(QStringLiteral("add%1").arg(round++)));
    state.ResumeTiming();
    addPayments(*store, kAddedDocuments);
  }
  state.SetItemsProcessed(state.iterations() * kAddedDocuments);
}
// The work runs on the store's worker thread: times are wall-clock times.
BENCHMARK(BM_Add10000Documents)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_QueryThroughStore(benchmark::State& state) {
  const auto store = SqliteDocumentStore::openUnrestricted(queryDatabase);
  const Query query = Query{kApartments, {}, {}}.where("userId", QStringLiteral("user3"));
  for (auto _ : state) {
    const QuerySnapshot snapshot = store->runQuery(query).result();
    if (snapshot.documents.size() != kApartmentsPerOwner) state.SkipWithError("wrong count");
  }
}
// CPU time: of the whole process, so that the worker thread's part counts.
BENCHMARK(BM_QueryThroughStore)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// What the apartment cards ask for each card.
void BM_OneApartmentsPaymentsAmongTwelveThousand(benchmark::State& state) {
  const auto store = SqliteDocumentStore::openUnrestricted(queryDatabase);
  const Query query = Query{kCollection, {}, {}}
                          .where("userId", QStringLiteral("user0"))
                          .where("appartementId", QStringLiteral("user0-apt417"));
  for (auto _ : state) {
    const QuerySnapshot snapshot = store->runQuery(query).result();
    if (snapshot.documents.size() != kFirstOwnersPayments / kApartmentsPerOwner) {
      state.SkipWithError("wrong count");
    }
  }
}
BENCHMARK(BM_OneApartmentsPaymentsAmongTwelveThousand)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same query as SQLite answers it at best: a prepared statement served by an expression index
// made for it, reading the same rows. With `decode`, each row's text is also turned into the
// document's map by Qt's own JSON parser, which is what any store answering maps must at least do.
void queryBareStatement(benchmark::State& state, bool decode) {
  sqlite3* db = nullptr;
  sqlite3_open(queryDatabase.toUtf8().constData(), &db);
  // The store's page cache, so that both read from memory alike.
  sqlite3_exec(db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
  sqlite3_exec(db,
               "CREATE INDEX IF NOT EXISTS bare_by_user"
               " ON documents (collection, json_extract(data, '$.userId'))",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT id, data FROM documents INDEXED BY bare_by_user WHERE collection = ?1"
                     " AND json_extract(data, '$.userId') = ?2 ORDER BY id",
                     -1, &statement, nullptr);
  for (auto _ : state) {
    sqlite3_bind_text(statement, 1, "apartments", -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, "user3", -1, SQLITE_STATIC);
    QList<QVariantMap> documents;
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      benchmark::DoNotOptimize(text);
      if (decode) {
        const QByteArray json = QByteArray::fromRawData(text, sqlite3_column_bytes(statement, 1));
        documents.append(QJsonDocument::fromJson(json).object().toVariantMap());
      }
      ++rows;
    }
    sqlite3_reset(statement);
    if (rows != kApartmentsPerOwner) state.SkipWithError("wrong count");
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

void BM_QueryBareStatement(benchmark::State& state) { queryBareStatement(state, false); }
BENCHMARK(BM_QueryBareStatement)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_QueryBareStatementDecodedByQt(benchmark::State& state) { queryBareStatement(state, true); }
BENCHMARK(BM_QueryBareStatementDecodedByQt)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Waits, handling events, until the listener has seen `count` snapshots.
bool waitForSnapshots(const int& seen, int count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (seen < count) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

void BM_LiveSnapshotAfterWriteInThisProcess(benchmark::State& state) {
  const auto store = SqliteDocumentStore::openUnrestricted(queryDatabase);
  QObject context;
  int seen = 0;
  const ListenerRegistration registration =
      store->listenQuery(Query{kCollection, {}, {}}.where("userId", QStringLiteral("user4")),
                         &context, [&](const QuerySnapshot&) { ++seen; }, {});
  waitForSnapshots(seen, 1);
  static int round = 0;  // across repetitions too: each write adds a new document
  for (auto _ : state) {
    const int before = seen;
    const auto start = std::chrono::steady_clock::now();
    store->set(kCollection, QStringLiteral("live%1").arg(round++),
               {{"userId", QStringLiteral("user4")}, {"createdAt", serverTimestamp()}},
               SetMode::Replace);
    if (!waitForSnapshots(seen, before + 1)) state.SkipWithError("no snapshot");
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_LiveSnapshotAfterWriteInThisProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

qint64 wallClockMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void BM_LiveSnapshotAfterWriteInAnotherProcess(benchmark::State& state) {
  const auto store = SqliteDocumentStore::openUnrestricted(queryDatabase);
  QObject context;
  int seen = 0;
  qint64 arrivedAt = 0;
  const ListenerRegistration registration = store->listenQuery(
      Query{kCollection, {}, {}}.where("userId", QStringLiteral("user5")), &context,
      [&](const QuerySnapshot&) {
        ++seen;
        arrivedAt = wallClockMicros();
      },
      {});
  waitForSnapshots(seen, 1);
  static int round = 0;  // across repetitions too: rewriting a document unchanged brings nothing
  for (auto _ : state) {
    const int before = seen;
    QProcess writer;
    writer.start(QStringLiteral(STORE_TEST_HELPER),
                 {"write", queryDatabase, kCollection, QStringLiteral("outside%1").arg(round++),
                  "userId", "user5"});
    const bool arrived = waitForSnapshots(seen, before + 1);
    writer.waitForFinished();
    const qint64 committedAt = writer.readAllStandardOutput().trimmed().toLongLong();
    if (!arrived || committedAt == 0) {
      state.SkipWithError("no snapshot from the other process");
      break;
    }
    state.SetIterationTime(double(arrivedAt - committedAt) / 1e6);
  }
}
BENCHMARK(BM_LiveSnapshotAfterWriteInAnotherProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Prints as usual and keeps each benchmark's time per iteration, for the ratio printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  RecordingReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With --benchmark_repetitions, the median stands for the benchmark.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      times_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  double time(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir folder;
  workFolder = &folder;
  qputenv("HOME", folder.path().toUtf8());
  qputenv("XDG_DATA_HOME", folder.filePath("data").toUtf8());
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);

  queryDatabase = freshDatabase(QStringLiteral("query"));
  addQueryData(*SqliteDocumentStore::openUnrestricted(queryDatabase));

  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bool missed = false;
  const auto report = [&missed](const char* what, double figure, double target, const char* unit) {
    const bool held = figure <= target;
    missed |= !held;
    std::printf("%s: %.3g%s (target: at most %g%s)%s\n", what, figure, unit, target, unit,
                held ? "" : " MISSED");
  };
  const double store = reporter.time("BM_QueryThroughStore");
  const double bare = reporter.time("BM_QueryBareStatement");
  if (store > 0 && bare > 0) {
    report("query through the store / bare statement", store / bare, 2, "x");
  }
  // No target: what decoding alone costs a store that answers documents as maps.
  const double decoded = reporter.time("BM_QueryBareStatementDecodedByQt");
  if (decoded > 0 && bare > 0) {
    std::printf("bare statement with Qt's JSON decoding / bare statement: %.3gx\n", decoded / bare);
  }
  const double apartment = reporter.time("BM_OneApartmentsPaymentsAmongTwelveThousand");
  if (apartment > 0) report("one apartment's payments among 12,000", apartment / 1000, 1, " ms");
  const double here = reporter.time("BM_LiveSnapshotAfterWriteInThisProcess");
  if (here > 0) report("live snapshot after a write in this process", here, 50, " ms");
  const double there = reporter.time("BM_LiveSnapshotAfterWriteInAnotherProcess");
  if (there > 0) report("live snapshot after a write in another process", there, 1000, " ms");
  benchmark::Shutdown();
  return missed ? 1 : 0;
}
