// The apartments section with 1,000 apartments of 12 payments each: opening it until the grid
// shows (target ≤ 150 ms), then until the visible cards know their latest payment (≤ 100 ms
// after that), a keystroke in the search field with its redraw (≤ 16 ms), and a scroll through
// the whole grid, whose built cards and resident memory must stay flat (cards out of view are
// released).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

#include "BenchmarkTarget.h"
#include "SignedInScreen.h"
#include "TestBackend.h"
#include "UiDriver.h"
#include "WidgetBenchmark.h"
#include "desktop_ui/apartments/DesktopAppartementsScreen.h"
#include "desktop_ui/apartments/DesktopAppartementsScreenState.h"
#include "desktop_ui/cards/AnimatedApartmentCard.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"
#include "ui/LazyRecordView.h"
#include "ui/TextField.h"

namespace {

using namespace corvane;
using Clock = std::chrono::steady_clock;
using bench::BenchmarkTarget;

constexpr int kApartments = 1000;
constexpr int kPaymentsEach = 12;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One user's building, seeded once for all the benchmarks of the run.
class Building {
 public:
  Building() {
    user_ = bench::signInBenchUser(backend_, QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    QList<QFuture<QString>> writes;
    for (int i = 0; i < kApartments; ++i) {
      const QString apartment = test::await(backend_.unrestricted().add(
          app::collections::kApartments,
          {{app::keys::kNumero, QString::number(i % 40 + 1)},
           {app::keys::kEtage, QString::number(i / 40)},
           {app::keys::kProprietaire, QStringLiteral("Propriétaire %1").arg(i)},
           {app::keys::kUserId, user_.uid}}));
      for (int month = 1; month <= kPaymentsEach; ++month) {
        writes.append(backend_.unrestricted().add(
            app::collections::kPayments,
            {{app::keys::kAppartementId, apartment},
             {app::keys::kMois, QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'))},
             {app::keys::kAnnee, QStringLiteral("2025")},
             {app::keys::kMontant, QStringLiteral("1500.00")},
             {app::keys::kUserId, user_.uid}}));
      }
    }
    for (const QFuture<QString>& write : writes) test::await(write);
  }

 private:
  test::TestBackend backend_;
  platform::AuthUser user_;
};

Building& building() {
  static Building seeded;
  return seeded;
}

// The section in a window of the shell's content size.
class SectionOnScreen {
 public:
  SectionOnScreen() {
    window_.resize(1000, 720);
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    screen_ = new app::DesktopAppartementsScreen();
    layout->addWidget(screen_);
    test::UiDriver::showActive(&window_);
  }

  bool gridShown() {
    return !state()._isLoading && state().grid()->isVisible() && state().grid()->builtCount() > 0;
  }
  bool visibleStatusesKnown() {
    for (QWidget* built : state().grid()->builtCards()) {
      auto* card = static_cast<app::AnimatedApartmentCard*>(built);
      if (!card->lastPaymentLabel()) return false;
    }
    return true;
  }
  void waitFor(const std::function<bool()>& condition) {
    while (!condition()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  app::DesktopAppartementsScreenState& state() { return screen_->state(); }
  QWidget& window() { return window_; }

 private:
  QWidget window_;
  app::DesktopAppartementsScreen* screen_ = nullptr;
};

void OpenToGrid(benchmark::State& state) {
  building();
  for (auto _ : state) {
    const auto start = Clock::now();
    SectionOnScreen section;
    section.waitFor([&] { return section.gridShown(); });
    section.window().repaint();
    state.SetIterationTime(secondsSince(start));
    section.waitFor([&] { return section.visibleStatusesKnown(); });
  }
}
BENCHMARK(OpenToGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
const BenchmarkTarget kOpenTarget("OpenToGrid", BenchmarkTarget::kMilliseconds, 150);

void VisibleStatusesAfterGrid(benchmark::State& state) {
  building();
  for (auto _ : state) {
    SectionOnScreen section;
    section.waitFor([&] { return section.gridShown(); });
    const auto start = Clock::now();
    section.waitFor([&] { return section.visibleStatusesKnown(); });
    section.window().repaint();
    state.SetIterationTime(secondsSince(start));
  }
}
BENCHMARK(VisibleStatusesAfterGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
const BenchmarkTarget kStatusesTarget("VisibleStatusesAfterGrid", BenchmarkTarget::kMilliseconds,
                                      100);

void SearchKeystroke(benchmark::State& state) {
  building();
  SectionOnScreen section;
  section.waitFor([&] { return section.gridShown(); });
  QWidget* input = section.window().findChild<ui::TextField*>()->input();
  input->setFocus();
  bool typed = false;
  for (auto _ : state) {
    QTest::keyClick(input, typed ? Qt::Key_Backspace : Qt::Key_1);
    typed = !typed;
    section.window().repaint();
    // The cards the keystroke let go are deleted on the next turn of the loop, as in the
    // program; that is the keystroke's work too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Between two keystrokes the event loop runs, as it does for a user: the latest-payment
    // answers arrive (the status benchmark measures them), so every keystroke starts from a
    // settled screen.
    state.PauseTiming();
    section.waitFor([&] { return section.visibleStatusesKnown(); });
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);
const BenchmarkTarget kKeystrokeTarget("SearchKeystroke", BenchmarkTarget::kMilliseconds, 16);

void ScrollThroughTheGrid(benchmark::State& state) {
  building();
  SectionOnScreen section;
  section.waitFor([&] { return section.gridShown(); });
  QScrollBar* bar = section.state().grid()->verticalScrollBar();
  int mostBuilt = 0;
  long memoryBefore = 0;
  long memoryAfter = 0;
  for (auto _ : state) {
    // A first pass warms every cache; the second is the one measured for memory.
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) memoryBefore = bench::residentKilobytes();
      for (int value = 0; value <= bar->maximum(); value += bar->pageStep() / 2) {
        bar->setValue(value);
        section.window().repaint();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        mostBuilt = std::max(mostBuilt, section.state().grid()->builtCount());
      }
      bar->setValue(0);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    memoryAfter = bench::residentKilobytes();
  }
  state.counters["most_cards_built"] = mostBuilt;
  state.counters["resident_growth_kB"] = static_cast<double>(memoryAfter - memoryBefore);
}
BENCHMARK(ScrollThroughTheGrid)->Unit(benchmark::kMillisecond)->Iterations(1);
// A screenful of cells and the rows just beyond it; memory flat within what the allocator keeps.
const BenchmarkTarget kBuiltTarget("ScrollThroughTheGrid", "most_cards_built", 15);
const BenchmarkTarget kMemoryTarget("ScrollThroughTheGrid", "resident_growth_kB", 1024);

}  // namespace
