// A keystroke in an amount cell of the ledger screen, with twelve months of data in the user's
// document: the screen's redraw (target ≤ 16 ms) and the completion of the save it starts
// (target ≤ 5 ms). The save is timed from the key to the moment the store finishes a read queued
// behind it, so the figure is an upper bound; the redraw that the key causes meanwhile on the
// screen's thread is the other benchmark's.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>

#include "SignedInScreen.h"
#include "TestBackend.h"
#include "UiDriver.h"
#include "desktop_comptabilite/DesktopComptabiliteScreen.h"
#include "desktop_comptabilite/ledger/DesktopComptabiliteScreenState.h"
#include "desktop_comptabilite/ledger/MonthLabels.h"
#include "services/AppServices.h"

namespace {

using namespace corvane;
using State = app::DesktopComptabiliteScreenState;
using Clock = std::chrono::steady_clock;

// Every category of every month of 2025 with an amount, a description and a balance.
QVariantMap twelveMonths(const QString& userId) {
  QVariantMap amounts;
  QVariantMap descriptions;
  for (int month = 1; month <= 12; ++month) {
    const QString prefix = QStringLiteral("2025|") + app::monthLabel(month) + u'|';
    for (const QString& category :
         State::builtInReportCategories() + State::builtInChargesCategories()) {
      amounts.insert(prefix + category, QString::number(100 + month));
      descriptions.insert(prefix + category, QStringLiteral("Facture du mois ") + category);
    }
    amounts.insert(State::balanceKey(2025, app::monthLabel(month)), QStringLiteral("-1234.5"));
  }
  return {{QStringLiteral("montantMap"), amounts},
          {QStringLiteral("descriptionMap"), descriptions},
          {QStringLiteral("userId"), userId}};
}

class LedgerOnScreen {
 public:
  LedgerOnScreen() {
    user_ = bench::signInBenchUser(backend_, QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    test::await(backend_.unrestricted().set(QStringLiteral("accounting"), user_.uid,
                                            twelveMonths(user_.uid), platform::SetMode::Replace));
    screen_ = bench::showFilling<app::DesktopComptabiliteScreen>(window_);
    test::UiDriver::waitUntil(
        [&] { return screen_->state()->loadState() == State::LoadState::Ready; });
    for (QLineEdit* edit : screen_->findChildren<QLineEdit*>())
      if (edit->accessibleName() == QStringLiteral("Montant Nettoyage")) cell_ = edit;
    cell_->setFocus();
    cell_->end(false);
    drain();
  }

  // One key: a digit, or a backspace after one, so the amount keeps its length.
  void typeKey() {
    if (typedDigit_) {
      QTest::keyClick(cell_, Qt::Key_Backspace);
    } else {
      QTest::keyClick(cell_, Qt::Key_7);
    }
    typedDigit_ = !typedDigit_;
  }
  void repaint() { window_.repaint(); }
  // Waits until every write started so far has completed; answers when the store completed
  // the read queued behind them, whichever thread noted it.
  Clock::time_point drain() {
    auto completedAt = std::make_shared<std::atomic<Clock::rep>>();
    QFuture<platform::DocumentSnapshot> read =
        app::services().database->get(QStringLiteral("accounting"), user_.uid);
    QFuture<void> noted =
        read.then(QtFuture::Launch::Sync, [completedAt](const platform::DocumentSnapshot&) {
          completedAt->store(Clock::now().time_since_epoch().count());
        });
    test::await(noted);
    return Clock::time_point(Clock::duration(completedAt->load()));
  }

 private:
  test::TestBackend backend_;
  platform::AuthUser user_;
  QWidget window_;
  app::DesktopComptabiliteScreen* screen_ = nullptr;
  QLineEdit* cell_ = nullptr;
  bool typedDigit_ = false;
};

void KeystrokeRedraw(benchmark::State& state) {
  LedgerOnScreen ledger;
  for (auto _ : state) {
    ledger.typeKey();
    ledger.repaint();
    state.PauseTiming();
    ledger.drain();
    state.ResumeTiming();
  }
}
BENCHMARK(KeystrokeRedraw)->Unit(benchmark::kMillisecond);

void KeystrokeSaveCompleted(benchmark::State& state) {
  LedgerOnScreen ledger;
  for (auto _ : state) {
    const Clock::time_point pressed = Clock::now();
    ledger.typeKey();
    const Clock::time_point completed = ledger.drain();
    state.SetIterationTime(std::chrono::duration<double>(completed - pressed).count());
  }
}
BENCHMARK(KeystrokeSaveCompleted)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
