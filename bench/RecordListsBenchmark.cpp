// The payments and receipts sections with 10,000 payments and 10,000 receipts of the signed-in
// user among 50,000 records of other users: opening each section until its list shows (target
// ≤ 150 ms), one keystroke in its search field with the redraw (target ≤ 16 ms), and scrolling
// the whole list from top to bottom, whose built cards and resident memory must stay flat
// (reported as counters; run-record-lists-bench checks every target).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "SignedInScreen.h"
#include "TestBackend.h"
#include "UiDriver.h"
#include "WidgetBenchmark.h"
#include "desktop_ui/payments/DesktopPaiementsScreen.h"
#include "desktop_ui/receipts/DesktopRecusScreen.h"
#include "platform/Value.h"
#include "ui/LazyRecordView.h"
#include "ui/SearchField.h"
#include "ui/TextField.h"

namespace {

using namespace corvane;

constexpr int kOwnRecords = 10000;
constexpr int kOthersRecords = 50000;

QVariantMap payment(const QString& userId, int i) {
  return {{"montant", QStringLiteral("%1.00").arg(500 + i % 1000)},
          {"mois", QStringLiteral("%1").arg(1 + i % 12, 2, 10, QChar('0'))},
          {"annee", QString::number(2020 + i % 7)},
          {"methode", "Espèces"},
          {"type", i % 3 ? "mois" : "periode"},
          {"appartementId", QStringLiteral("apt%1").arg(i % 40)},
          {"createdAt", QVariant::fromValue(platform::Timestamp{1700000000 + i, 0})},
          {"userId", userId}};
}

QVariantMap receipt(const QString& userId, int i) {
  return {{"receiptNumber", QString::number(1700000000000LL + i)},
          {"montant", QStringLiteral("%1.00").arg(500 + i % 1000)},
          {"methode", "Virement"},
          {"periode", QStringLiteral("%1/2025").arg(1 + i % 12, 2, 10, QChar('0'))},
          {"appartementInfo", QStringLiteral("Appartement %1 - Propriétaire %1").arg(i % 40)},
          {"createdAt", QVariant::fromValue(platform::Timestamp{1700000000 + i, 0})},
          {"userId", userId}};
}

// One store for every benchmark: seeding 70,000 documents is the slow part.
class Seeded {
 public:
  static Seeded& instance() {
    static Seeded seeded;
    return seeded;
  }

  test::TestBackend backend;
  platform::AuthUser user;

 private:
  Seeded() {
    user = bench::signInBenchUser(backend, QDateTime(QDate(2026, 7, 14), QTime(9, 30)));
    platform::DocumentDatabase& store = backend.unrestricted();
    // Writes are applied in the order they were started: awaiting the last awaits them all.
    // Chunks keep each wait short on a busy machine.
    QFuture<QString> last;
    for (int i = 0; i < kOwnRecords; ++i) {
      store.add(QStringLiteral("payments"), payment(user.uid, i));
      last = store.add(QStringLiteral("receipts"), receipt(user.uid, i));
      if (i % 1000 == 999) test::await(last);
    }
    for (int i = 0; i < kOthersRecords; ++i) {
      const QString other = QStringLiteral("other%1").arg(i % 50);
      last = i % 2 ? store.add(QStringLiteral("payments"), payment(other, i))
                   : store.add(QStringLiteral("receipts"), receipt(other, i));
      if (i % 2000 == 1999) test::await(last);
    }
    for (int i = 0; i < 40; ++i) {
      last = store.add(QStringLiteral("apartments"),
                       {{"numero", QString::number(i)}, {"etage", "1"}, {"userId", user.uid}});
    }
    test::await(last);
  }
};

// Runs the event loop until `condition` holds, waking for each event rather than polling, so
// the time measured ends when the screen is done.
void waitFor(const std::function<bool()>& condition) {
  QTimer wake;  // a guard against a wait that no event would ever end
  wake.start(50);
  while (!condition()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A section's screen in a 1280 × 720 window, made afresh as the shell makes it.
template <typename Screen>
class SectionOnScreen {
 public:
  SectionOnScreen() {
    layout_->setContentsMargins(0, 0, 0, 0);
    window_.resize(1280, 720);
    test::UiDriver::showActive(&window_);
  }

  void open() {
    screen_ = new Screen();
    layout_->addWidget(screen_);
    waitFor([&] { return !screen_->isLoading(); });
    window_.repaint();
  }
  // The shell deletes the section it leaves; that is not part of opening the next one.
  void close() {
    delete screen_;
    screen_ = nullptr;
  }
  Screen* screen() const { return screen_; }
  void repaint() { window_.repaint(); }

 private:
  QWidget window_;
  QVBoxLayout* layout_ = new QVBoxLayout(&window_);
  Screen* screen_ = nullptr;
};

template <typename Screen>
void OpenSection(benchmark::State& state) {
  Seeded::instance();
  SectionOnScreen<Screen> section;
  for (auto _ : state) {
    section.open();
    state.PauseTiming();
    state.counters["shown"] = section.screen()->list()->records().size();
    state.counters["builtCards"] = section.screen()->list()->builtCount();
    section.close();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenSection<app::DesktopPaiementsScreen>)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenSection<app::DesktopRecusScreen>)->Unit(benchmark::kMillisecond);

// One key in the search field: "2" then a backspace, which keeps most records shown.
template <typename Screen>
void SearchKeystroke(benchmark::State& state) {
  Seeded::instance();
  SectionOnScreen<Screen> section;
  section.open();
  QWidget* input = section.screen()->searchField()->field()->input();
  input->setFocus();
  bool typed = false;
  for (auto _ : state) {
    QTest::keyClick(input, typed ? Qt::Key_Backspace : Qt::Key_2);
    typed = !typed;
    section.repaint();
  }
  state.counters["shown"] = section.screen()->list()->records().size();
}
BENCHMARK(SearchKeystroke<app::DesktopPaiementsScreen>)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchKeystroke<app::DesktopRecusScreen>)->Unit(benchmark::kMillisecond);

// The whole list scrolled from top to bottom in at most kScrollSteps equal steps of at least a
// screenful, the event loop running between them as it does between a user's scrolls: a first
// pass warms the caches (fonts, shadow images), the second is the one read. The counters show
// the most cards built at once and the resident memory at the start and at the end of it.
constexpr int kScrollSteps = 400;

template <typename Screen>
void ScrollWholeList(benchmark::State& state) {
  Seeded::instance();
  SectionOnScreen<Screen> section;
  section.open();
  ui::LazyRecordView* list = section.screen()->list();
  QScrollBar* bar = list->verticalScrollBar();
  const int step = std::max(bar->pageStep(), bar->maximum() / kScrollSteps + 1);
  long mostBuilt = 0;
  const auto scrollTo = [&](int value) {
    bar->setValue(value);
    section.repaint();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    mostBuilt = std::max<long>(mostBuilt, list->builtCount());
  };
  const auto wholeList = [&] {
    for (int value = 0; value < bar->maximum() + step; value += step) {
      scrollTo(std::min(value, bar->maximum()));
    }
  };
  wholeList();
  long atStart = 0;
  long atEnd = 0;
  for (auto _ : state) {
    scrollTo(0);
    atStart = bench::residentKilobytes();
    wholeList();
    atEnd = bench::residentKilobytes();
  }
  state.counters["steps"] = bar->maximum() / step + 1;
  state.counters["mostBuiltCards"] = mostBuilt;
  state.counters["rssStartKB"] = atStart;
  state.counters["rssEndKB"] = atEnd;
  state.counters["rssGrowthKB"] = atEnd - atStart;
}
BENCHMARK(ScrollWholeList<app::DesktopPaiementsScreen>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(ScrollWholeList<app::DesktopRecusScreen>)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
