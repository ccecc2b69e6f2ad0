// The dashboard against its targets with 50,000 receipts: one receipts snapshot processed into
// the total, the six monthly buckets and the recent list (target 30 ms), and a write's round
// trip through the live query to the figures shown (target 100 ms).
#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchmarkTarget.h"
#include "desktop_ui/dashboard/DashboardFigures.h"
#include "desktop_ui/dashboard/DesktopTableauDeBordScreen.h"
#include "local/DataFolder.h"
#include "local/SqliteDocumentStore.h"
#include "platform/Value.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"

namespace app = corvane::app;
namespace platform = corvane::platform;
namespace keys = corvane::app::keys;
using corvane::bench::BenchmarkTarget;

namespace {

constexpr int kReceipts = 50'000;
const QString kUser = QStringLiteral("bench-user");

// A fixed "now" means every run dates and buckets the receipts identically, whatever the wall
// clock says.
QDateTime benchNow() { return QDateTime(QDate(2026, 12, 14), QTime(13, 5)); }

// Receipts spread over the last two years, dated by timestamps as the payment sheet writes them.
QVariantMap receipt(int i) {
  // Receipt i is dated i × 1237 seconds before benchNow. The oldest, i = 49,999, lies 61,848,763
  // seconds back, about 716 days.
  const QDateTime made = benchNow().addSecs(-static_cast<qint64>(i) * 1237);
  const QVariant createdAt = QVariant::fromValue(platform::Timestamp::fromDateTime(made));
  // Receipt numbers fall by one as i rises, so no two are equal. Amounts cycle through 1500 to
  // 1506 with i % 7; for example i = 9 gives "1502.00".
  return {{keys::kReceiptNumber, QString::number(1765713900000 - i)},
          {keys::kMontant, QStringLiteral("%1.00").arg(1500 + i % 7)},
          {keys::kUserId, kUser},
          {keys::kCreatedAt, createdAt}};
}

void BM_ProcessReceiptsSnapshot(benchmark::State& state) {
  QList<platform::DocumentSnapshot> documents;
  for (int i = 0; i < kReceipts; ++i) {
    documents << platform::DocumentSnapshot{QString::number(i), true, receipt(i)};
  }
  for (auto _ : state) {
    const app::ReceiptsSummary summary =
        app::DashboardFigures::summarizeReceipts(documents, benchNow());
    benchmark::DoNotOptimize(summary.totalRevenue);
    // A list of any size other than five marks the run as failed rather than timing a wrong
    // result.
    if (summary.recentReceipts.size() != 5) state.SkipWithError("wrong recent list");
  }
}
BENCHMARK(BM_ProcessReceiptsSnapshot)->Unit(benchmark::kMillisecond);
const BenchmarkTarget kProcessingTarget("BM_ProcessReceiptsSnapshot",
                                        BenchmarkTarget::kMilliseconds, 30);

std::shared_ptr<platform::local::SqliteDocumentStore> storeWithReceipts(const QString& folder) {
  auto store =
      platform::local::SqliteDocumentStore::openUnrestricted(platform::local::databasePath(folder));
  QFuture<QString> last;
  // The store is returned once the future of the final add has finished.
  for (int i = 0; i < kReceipts; ++i) last = store->add(app::collections::kReceipts, receipt(i));
  last.waitForFinished();
  return store;
}

// Runs the event loop in 1 ms slices so that live-query results reach the screen. After 30 seconds
// it returns false, so a stalled query fails the benchmark instead of hanging it.
bool waitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

void BM_WriteToUpdatedFigures(benchmark::State& state) {
  const QTemporaryDir folder;
  const auto store = storeWithReceipts(folder.path());
  // The store is installed as the services' database before the screen is built;
  // installServices({}) at the end installs an empty set again.
  app::AppServices installed;
  installed.database = store;
  app::installServices(installed);
  app::DesktopTableauDeBordScreen screen({{QStringLiteral("uid"), kUser}}, {});
  screen.resize(1000, 720);
  screen.show();
  // The screen counts as loaded once five recent receipts are shown. Only then is the total read
  // at each iteration a valid starting point.
  if (!waitFor([&] { return screen.recentReceipts().size() == 5; })) {
    state.SkipWithError("no first snapshot");
    return;
  }
  for (auto _ : state) {
    const double before = screen.totalRevenue();
    const auto start = std::chrono::steady_clock::now();
    // The new receipt, worth 10.00 and dated now, is the write whose round trip is timed. The
    // clock stops at the first total above `before`, so the waitFor polling adds up to about 1 ms
    // to each iteration.
    store->add(app::collections::kReceipts,
               {{keys::kUserId, kUser},
                {keys::kMontant, QStringLiteral("10.00")},
                {keys::kCreatedAt, QVariant::fromValue(platform::Timestamp::now())}});
    if (!waitFor([&] { return screen.totalRevenue() > before; })) {
      state.SkipWithError("the figures never changed");
      return;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  app::installServices({});
}
BENCHMARK(BM_WriteToUpdatedFigures)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
const BenchmarkTarget kRoundTripTarget("BM_WriteToUpdatedFigures", BenchmarkTarget::kMilliseconds,
                                       100);

}  // namespace
