// A keystroke in an amount cell of the ledger screen, with twelve months of data in the user's
// document: the screen's redraw (target ≤ 16 ms) and the completion of the save it starts
// (target ≤ 5 ms). The save is timed up to a read queued behind it on the same store, so the
// figure is an upper bound.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>

#include "TestBackend.h"
#include "TestClock.h"
#include "UiDriver.h"
#include "desktop_comptabilite/DesktopComptabiliteScreen.h"
#include "desktop_comptabilite/ledger/DesktopComptabiliteScreenState.h"
#include "desktop_comptabilite/ledger/MonthLabels.h"
#include "services/AppServices.h"
#include "theme/AppTheme.h"

namespace {

using namespace corvane;
using State = app::DesktopComptabiliteScreenState;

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
    app::AppTheme::darkTheme().applyTo(*qApp);
    backend_.setClock(
        std::make_shared<test::TestClock>(QDateTime(QDate(2025, 6, 15), QTime(10, 0))));
    user_ = backend_.createAccount(QStringLiteral("bench@exemple.fr"), QStringLiteral("secret"));
    backend_.signIn(QStringLiteral("bench@exemple.fr"), QStringLiteral("secret"));
    test::await(backend_.unrestricted().set(QStringLiteral("accounting"), user_.uid,
                                            twelveMonths(user_.uid), platform::SetMode::Replace));
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    screen_ = new app::DesktopComptabiliteScreen();
    layout->addWidget(screen_);
    window_.resize(1280, 720);
    test::UiDriver::showActive(&window_);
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
  // Waits until every write started so far has completed.
  void drain() {
    test::await(app::services().database->get(QStringLiteral("accounting"), user_.uid));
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
    ledger.typeKey();
    ledger.drain();
  }
}
BENCHMARK(KeystrokeSaveCompleted)->Unit(benchmark::kMillisecond);

}  // namespace
