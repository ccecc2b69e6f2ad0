/*
 * Runs the real dashboard inside the navigation shell of a 1280 by 720 application window, over a
 * test backend whose clock is frozen at kNow and whose signed-in account owns the seeded
 * documents. A test seeds documents through the backend's unrestricted access, opens the shell,
 * then polls with UiDriver::waitUntil until the four stat cards, the recent list or the chart
 * reach the expected state, because the screen loads and listens asynchronously. The cases cover
 * loading, per-user counting, live updates, a failing listener, writes after leaving, quick
 * actions, the update notice, a missing user, and chart and card geometry.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QPointer>
#include <QtMath>

#include <memory>

#include "FaultyDatabase.h"
#include "ScreenGeometry.h"
#include "TestBackend.h"
#include "TestClock.h"
#include "UiDriver.h"
#include "desktop_ui/DesktopMainNavigation.h"
#include "desktop_ui/DesktopProprietairesScreen.h"
#include "desktop_ui/dashboard/DesktopStatCard.h"
#include "desktop_ui/dashboard/DesktopTableauDeBordScreen.h"
#include "desktop_ui/dashboard/QuickActionCard.h"
#include "local/LocalAuthentication.h"
#include "main/CorvaneApp.h"
#include "platform/Value.h"
#include "records/ReceiptRecord.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"
#include "theme/AppTheme.h"
#include "ui/LineChart.h"
#include "ui/Navigator.h"
#include "ui/ProgressCircle.h"
#include "ui/SnackBarMessenger.h"

namespace corvane::app {
namespace {

using test::await;
using test::ScreenGeometry;
using test::UiDriver;

// A Monday in December at 13:05, so the French date label, the July-to-December revenue window and
// the receipt times shown are all fixed.
const QDateTime kNow(QDate(2026, 12, 14), QTime(13, 5));

class DashboardTest : public testing::Test {
 protected:
  test::TestBackend backend;
  platform::AuthUser user;
  std::unique_ptr<CorvaneApp> root;
  // A QPointer, so the tests see the shell as null once it has been deleted.
  QPointer<DesktopMainNavigation> shell;

  // The theme goes on the application before any widget exists, and the clock is set before the
  // account is created.
  DashboardTest() {
    AppTheme::darkTheme().applyTo(*qApp);
    backend.setClock(std::make_shared<test::TestClock>(kNow));
    user = backend.signInNewAccount(QStringLiteral("syndic@exemple.fr"), QStringLiteral("secret"));
  }

  void openShell(const QVariantMap& profile) {
    root = std::make_unique<CorvaneApp>();
    // Sized before showing, since the layout checks below depend on 1280 by 720.
    root->resize(1280, 720);
    shell = new DesktopMainNavigation(profile);
    root->navigator()->replace(shell);
    ASSERT_TRUE(UiDriver::showActive(root.get()));
  }

  // Passes the signed-in user's uid, which the dashboard uses to select its documents.
  void openSignedIn() { openShell({{"email", user.email}, {"uid", user.uid}}); }

  DesktopTableauDeBordScreen* dashboard() const {
    // Null while another section is showing, so wait predicates may call it at any moment.
    return shell ? qobject_cast<DesktopTableauDeBordScreen*>(shell->currentScreen()) : nullptr;
  }

  // The values the four cards show, once the loading circle has gone.
  QStringList cardValues() const {
    QStringList values;
    for (auto* card : dashboard()->findChildren<DesktopStatCard*>()) {
      // Hidden cards are skipped, so the list is empty while loading.
      if (card->isVisible()) values << card->value();
    }
    return values;
  }

  // Also false when the dashboard is not the current screen.
  bool cardsShow(const QStringList& values) const { return dashboard() && cardValues() == values; }

  QString add(const QString& collection, QVariantMap data) {
    // Stamped with the signed-in uid, without which the dashboard's per-user queries would pass
    // the document by; returns the new document's id.
    data.insert(keys::kUserId, user.uid);
    return await(backend.unrestricted().add(collection, data));
  }

  QString addReceipt(const QString& number, const QVariant& montant, const QDateTime& made) {
    // The date is stored as a Timestamp, the form a receipt written by the application carries.
    return add(collections::kReceipts,
               {{keys::kReceiptNumber, number},
                {keys::kMontant, montant},
                {keys::kCreatedAt, QVariant::fromValue(platform::Timestamp::fromDateTime(made))}});
  }

  // A receipt as the payment sheet stores it, for a month's payment of `montant` made `made`.
  void addStoredReceipt(const QString& montant, const QDateTime& made) {
    // Only the amount and the moment vary; the apartment, payment, month and method are fixed.
    const PaymentEntry entry{"apartment-1", montant, "09", "2026", {}, {}, "mois", "Virement"};
    const auto moment = platform::Timestamp::fromDateTime(made);
    // The receipt number is derived from the same moment used for both dates, and asAdded builds
    // the document the payment sheet would store.
    const ReceiptSource source{ReceiptRecord::receiptNumber(moment),
                               "payment-1",
                               {{"numero", "A12"}, {"proprietaire", "Nadia El Amrani"}},
                               {},
                               moment,
                               moment};
    await(backend.unrestricted().add(collections::kReceipts,
                                     ReceiptRecord::asAdded(entry, user.uid, source)));
  }

  // Five receipts of September, the whole revenue of the six months: the curve climbs to
  // September and drops back to zero after it.
  void openWithAStrongSeptember() {
    // 5 × 24691.37 = 123456.85, the revenue card's expected total.
    for (int day = 1; day <= 5; ++day)
      addStoredReceipt("24691.37", QDateTime(QDate(2026, 9, day), QTime(10, 30)));
    openSignedIn();
    // Waits until the chart has stopped animating with all six points, so geometry and pixels are
    // read from the final curve.
    ASSERT_TRUE(UiDriver::waitUntil([&] {
      return cardsShow({"0", "0", "0", "123456.85 Dh"}) && !dashboard()->chart()->isAnimating() &&
             dashboard()->chart()->points().size() == 6;
    }));
    // Lets pending layout and paint events run before any grab.
    QCoreApplication::processEvents();
    // A screenshot is written only when the environment variable names a folder.
    if (const QString dir = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR"); !dir.isEmpty())
      UiDriver::grabPng(root.get(), dir + "/dashboard.png");
  }

  void setUpdateFlag(const QVariantMap& general) {
    // Replace mode swaps the whole document, so any flag not given disappears.
    await(backend.unrestricted().set(collections::kAppConfig, "general", general,
                                     platform::SetMode::Replace));
  }
};

TEST_F(DashboardTest, ShowsTodayInFrenchAndTheCardsAfterHalfASecondOfLoading) {
  openSignedIn();
  ASSERT_NE(dashboard(), nullptr);
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("lundi 14 décembre 2026"), dashboard()), nullptr);
  // The card order is apartments, owners, payments, revenue.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return cardsShow({"0", "0", "0", "0.00 Dh"}); }));
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("Aucune activité récente"), dashboard()), nullptr);

  const auto spinnerShown = [&] {
    for (auto* circle : dashboard()->findChildren<ui::ProgressCircle*>()) {
      if (circle->isVisible()) return true;
    }
    return false;
  };
  EXPECT_FALSE(spinnerShown());
  // Refreshing shows the circle and hides the cards at once, before any answer arrives.
  UiDriver::click(UiDriver::findButton(QStringLiteral("Actualiser"), dashboard()));
  EXPECT_TRUE(spinnerShown());
  EXPECT_TRUE(cardValues().isEmpty());
  ASSERT_TRUE(UiDriver::waitUntil([&] { return cardsShow({"0", "0", "0", "0.00 Dh"}); }));
  EXPECT_FALSE(spinnerShown());
}

TEST_F(DashboardTest, CountsTheUsersRecordsAndListsTheNewestReceipts) {
  // Three apartments whose owners reduce to two distinct names after trimming and case folding.
  for (const char* owner : {"Dupont", " dupont ", "Martin"}) {
    add(collections::kApartments, {{keys::kProprietaire, owner}});
  }
  add(collections::kPayments, {{keys::kMontant, "1500.00"}});
  addReceipt("1765713900000", "1500.00", kNow);
  addReceipt("1765000000000", QVariant(250.5), kNow.addDays(-20));
  // Belongs to another user, so its 9999 must count nowhere.
  await(backend.unrestricted().add(collections::kReceipts,
                                   {{keys::kUserId, "someone-else"}, {keys::kMontant, "9999"}}));
  openSignedIn();
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    // 3 apartments, 2 owners, 1 payment, and 1500.00 + 250.5 = 1750.50 of revenue.
    return cardsShow({"3", "2", "1", "1750.50 Dh"});
  })) << cardValues().join(", ").toStdString();
  const QStringList texts = UiDriver::visibleTexts(dashboard());
  const qsizetype first = texts.indexOf(QStringLiteral("Reçu N° 1765713900000"));
  ASSERT_GE(first, 0) << texts.join(" | ").toStdString();
  // The newest receipt comes first, as its number, date and amount in that order.
  EXPECT_EQ(texts.mid(first, 3),
            (QStringList{"Reçu N° 1765713900000", "14 déc. 13:05", "1500.00 Dh"}));
  // A numeric amount is shown as its own text, without the two decimals the revenue card uses.
  EXPECT_TRUE(texts.contains(QStringLiteral("250.5 Dh")));
  EXPECT_EQ(UiDriver::findLabel(QStringLiteral("Aucune activité récente"), dashboard()), nullptr);
}

TEST_F(DashboardTest, AReceiptWithoutNumberOrAmountShowsAQuestionMarkAndZero) {
  // A text date is accepted; the missing number shows as "?" and the missing amount as 0.
  add(collections::kReceipts, {{keys::kCreatedAt, QStringLiteral("2026-12-01T09:30:00")}});
  openSignedIn();
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return UiDriver::findLabel(QStringLiteral("Reçu N° ?"), dashboard()) != nullptr; }));
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("01 déc. 09:30"), dashboard()), nullptr);
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("0 Dh"), dashboard()), nullptr);
}

TEST_F(DashboardTest, AWriteByAnotherConnectionWhileShownUpdatesTheFigures) {
  openSignedIn();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return cardsShow({"0", "0", "0", "0.00 Dh"}); }));
  // Written while the screen is open, so only its live listeners can bring these in.
  addReceipt("1", "300.00", kNow);
  add(collections::kPayments, {});
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] {
        return cardsShow({"0", "0", "1", "300.00 Dh"});
      },
      std::chrono::seconds(1)))
      << cardValues().join(", ").toStdString();
  const ui::LineChart* chart = dashboard()->chart();
  EXPECT_EQ(chart->points().last(), QPointF(5, 300));
  // The new receipt falls in December, the last of six points, and the top is 1.2 × 300.
  EXPECT_DOUBLE_EQ(chart->maxY(), 360);
}

TEST_F(DashboardTest, AFailingLiveQueryIsReportedAndTheFiguresKeepTheirLastValues) {
  addReceipt("1", "300.00", kNow);
  // Installed after the first receipt and before opening, so the first load reads normally.
  const auto faulty = test::FaultyDatabase::install();
  openSignedIn();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return cardsShow({"0", "0", "0", "300.00 Dh"}); }));
  const QList<QPointF> chartBefore = dashboard()->chart()->points();

  // From here on the receipts listener fails, which happens on its next change.
  faulty->fail(test::FaultyDatabase::Operation::Listen, collections::kReceipts,
               QStringLiteral("permission-denied"), QStringLiteral("listener stopped"));
  // The unhandled listener error is expected on stderr, so it is captured and checked.
  testing::internal::CaptureStderr();
  addReceipt("2", "800.00", kNow);
  const bool ended = UiDriver::waitUntil([&] { return faulty->endedListeners() == 1; });
  const std::string console = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(ended);
  EXPECT_NE(console.find("Unhandled Exception: [permission-denied] listener stopped"),
            std::string::npos)
      << console;

  // The other subscriptions go on; the receipts' figures stay as they were.
  add(collections::kPayments, {});
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    return cardsShow({"0", "0", "1", "300.00 Dh"});
  })) << cardValues().join(", ").toStdString();
  EXPECT_EQ(dashboard()->recentReceipts().size(), 1);
  EXPECT_EQ(dashboard()->chart()->points(), chartBefore);
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("Reçu N° 1"), dashboard()), nullptr);
}

TEST_F(DashboardTest, LeavingTheDashboardThenWritingAppliesNothing) {
  openSignedIn();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return dashboard() != nullptr; }));
  const QPointer<DesktopTableauDeBordScreen> left = dashboard();
  // Leaving for the settings section starts the screen's deletion, which may complete later.
  UiDriver::click(UiDriver::findButton(QStringLiteral("Paramètres"), root.get()));
  // Until its deletion the left screen still exists; what reaches it then must change nothing.
  addReceipt("2", "800.00", kNow);
  setUpdateFlag({{"isUpdateAvailable", true}});
  // If the left screen still exists, the new receipt must not have reached its figures.
  if (left) {
    EXPECT_EQ(left->totalRevenue(), 0);
  }
  ASSERT_TRUE(UiDriver::waitUntil([&] { return left.isNull(); }));
  // Waits a further 100 ms, a wait that always times out, so late deliveries run before the shell
  // is checked.
  UiDriver::waitUntil([] { return false; }, std::chrono::milliseconds(100));
  // The shell stays on the section chosen by the click, whatever reached the left screen.
  EXPECT_EQ(shell->selectedIndex(), 6);
}

TEST_F(DashboardTest, TheQuickActionsShowTheReceiptsAndOwnersSections) {
  openSignedIn();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return dashboard() != nullptr; }));
  // The quick action switches the shell's selected section first, then its screen.
  UiDriver::click(UiDriver::findButton(QStringLiteral("Nouveau Propriétaire"), dashboard()));
  EXPECT_EQ(shell->selectedIndex(), 5);
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    return qobject_cast<DesktopProprietairesScreen*>(shell->currentScreen()) != nullptr;
  }));

  UiDriver::click(UiDriver::findButton(QStringLiteral("Tableau de bord"), root.get()));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return dashboard() != nullptr; }));
  QAbstractButton* newReceipt = UiDriver::findButton(QStringLiteral("Nouveau Reçu"), dashboard());
  ASSERT_NE(newReceipt, nullptr);
  // Triggers the button through its accessible action, so the quick action must answer assistive
  // tools as well as clicks.
  QAccessibleActionInterface* actions =
      QAccessible::queryAccessibleInterface(newReceipt)->actionInterface();
  ASSERT_NE(actions, nullptr);
  actions->doAction(actions->actionNames().first());
  ASSERT_TRUE(UiDriver::waitUntil([&] { return shell->selectedIndex() == 4; }));
}

TEST_F(DashboardTest, TheUpdateNoticeFollowsTheFlagAndCopiesTheSiteAddress) {
  openSignedIn();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return dashboard() != nullptr; }));
  const auto noticeShown = [&] {
    return UiDriver::findLabel(QStringLiteral("MISE À JOUR DISPONIBLE"), dashboard()) != nullptr;
  };
  EXPECT_FALSE(noticeShown());
  setUpdateFlag({{"isUpdateAvailable", true}});
  ASSERT_TRUE(UiDriver::waitUntil(noticeShown));

  UiDriver::click(UiDriver::findButton(QStringLiteral("Aller sur le site"), dashboard()));
  // The address goes to the desktop service's clipboard, and a snack bar confirms the copy.
  EXPECT_EQ(services().desktop->clipboardText(), QStringLiteral("https://corvane.example"));
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("Lien copié: https://corvane.example")), nullptr);

  await(backend.unrestricted().remove(collections::kAppConfig, "general"));
  // Gives the listener 200 ms to deliver the removal before the notice is checked again.
  UiDriver::waitUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_TRUE(noticeShown());  // a missing document changes nothing
  setUpdateFlag({{"isUpdateAvailable", false}});
  ASSERT_TRUE(UiDriver::waitUntil([&] { return !noticeShown(); }));
}

TEST_F(DashboardTest, WithoutAUserItShowsZerosAndAFlatChart) {
  // Signed out, with no uid in the profile, so the dashboard has no user id.
  backend.signOut();
  openShell({{"email", "syndic@exemple.fr"}});
  ASSERT_TRUE(UiDriver::waitUntil([&] { return cardsShow({"0", "0", "0", "0.00 Dh"}); }));
  EXPECT_TRUE(dashboard()->userId().isEmpty());
  // With no user the chart is a flat line from x 0 to 5 under a top of 1000, unlike the 120 top of
  // an empty summary.
  EXPECT_EQ(dashboard()->chart()->points(), (QList<QPointF>{{0, 0}, {5, 0}}));
  EXPECT_DOUBLE_EQ(dashboard()->chart()->maxY(), 1000);
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("Aucune activité récente"), dashboard()), nullptr);
}

TEST_F(DashboardTest, TheProfilesUidWinsOverTheSignedInUser) {
  // The fixture's signed-in user is still present, yet the profile's uid is the one used.
  openShell({{"uid", "from-profile"}});
  ASSERT_NE(dashboard(), nullptr);
  EXPECT_EQ(dashboard()->userId(), QStringLiteral("from-profile"));
}

TEST_F(DashboardTest, TheChartReadsAsItsSixMonthsAndItsAxisLabelsFit) {
  addReceipt("1", "500.00", QDateTime(QDate(2026, 8, 2), QTime(9, 0)));
  addReceipt("2", "2000.00", kNow);
  openSignedIn();
  const ui::LineChart* chart = nullptr;
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    chart = dashboard() ? dashboard()->chart() : nullptr;
    return chart && chart->points().size() == 6;
  }));
  // The largest month is December at 2000, so the top is 1.2 × 2000 = 2400 and the grid steps are
  // 2400 / 5 = 480.
  EXPECT_DOUBLE_EQ(chart->maxY(), 2400);
  EXPECT_EQ(chart->gridValues(), (QList<qreal>{0, 480, 960, 1440, 1920, 2400}));
  QAccessibleInterface* accessible =
      QAccessible::queryAccessibleInterface(const_cast<ui::LineChart*>(chart));
  EXPECT_EQ(accessible->role(), QAccessible::Chart);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Évolution des Revenus"));
  EXPECT_EQ(accessible->text(QAccessible::Description),
            QStringLiteral("juil. : 0.00 Dh, août : 500.00 Dh, sept. : 0.00 Dh, oct. : 0.00 Dh, "
                           "nov. : 0.00 Dh, déc. : 2000.00 Dh"));
  QFont small = chart->font();
  small.setPixelSize(10);
  const QFontMetrics metrics(small);
  const QStringList left = chart->leftLabels();
  // The zero line carries no label.
  EXPECT_EQ(left.first(), QString());
  // Checks every fifth of three tops, from a small 120 to 1.2 million; even 120 / 5 = 24 must be
  // written with K and fit 36 pixels at 10 px.
  for (qreal top : {120.0, 2400.0, 1.2e6}) {
    for (int step = 1; step <= 5; ++step) {
      const QString label = DesktopTableauDeBordScreen::thousandsLabel(top * step / 5);
      EXPECT_TRUE(label.endsWith(QLatin1Char('K')));
      EXPECT_LE(metrics.horizontalAdvance(label), 36) << label.toStdString();
    }
  }
}

TEST_F(DashboardTest, TheCardsKeepTheirProportionsAndShowEveryTextWholeAt1280By720) {
  openWithAStrongSeptember();
  const QList<DesktopStatCard*> cards = dashboard()->findChildren<DesktopStatCard*>();
  ASSERT_EQ(cards.size(), 4);
  for (DesktopStatCard* card : cards) {
    EXPECT_NEAR(card->width(), cards.first()->width(), 1);
    // Each card keeps a 3:2 width-to-height ratio within a pixel.
    EXPECT_NEAR(card->height(), card->width() / 1.5, 1) << card->title().toStdString();
    EXPECT_EQ(ScreenGeometry::cutTexts(card), QStringList()) << card->title().toStdString();
  }
  const QList<QuickActionCard*> actions = dashboard()->findChildren<QuickActionCard*>();
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions.at(0)->width(), actions.at(1)->width());
  EXPECT_EQ(actions.at(0)->height(), actions.at(1)->height());
  // Below the fold at this height: the page's own edge cuts them, so each text is checked
  // against its card.
  for (QuickActionCard* action : actions) {
    EXPECT_EQ(ScreenGeometry::cutTexts(action, Qt::Horizontal), QStringList());
    for (QLabel* label : action->findChildren<QLabel*>())
      EXPECT_TRUE(action->rect().contains(ScreenGeometry::rectIn(label, action)))
          << label->text().toStdString();
  }
  // The page scrolls up and down on purpose, but nothing on it is cut sideways.
  EXPECT_EQ(ScreenGeometry::cutTexts(dashboard(), Qt::Horizontal), QStringList());
  // The recent list shows one receipt's amount in full.
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("24691.37 Dh"), dashboard()), nullptr);

  // In a wide window the cards are at their own sizes, the quick actions' texts on one line.
  root->resize(1900, 1000);
  // A content scale of 1 means the cards are drawn at their full size.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return cards.first()->contentScale() == 1; }));
  for (QuickActionCard* action : actions) EXPECT_FALSE(action->textsStacked());
  EXPECT_EQ(ScreenGeometry::cutTexts(dashboard()), QStringList());
}

TEST_F(DashboardTest, TheChartsLabelsAreWholeAndTheCurveNeverDipsBelowTheAxis) {
  openWithAStrongSeptember();
  const ui::LineChart* chart = dashboard()->chart();
  // Index 2 is September in the July-to-December window.
  EXPECT_DOUBLE_EQ(chart->points().at(2).y(), 123456.85);
  const QList<QRectF> boxes = chart->bottomLabelBoxes();
  ASSERT_EQ(boxes.size(), 6);
  QFont bottom = chart->font();
  bottom.setPixelSize(12);
  bottom.setBold(true);
  const QFontMetricsF metrics(bottom);
  for (qsizetype x = 0; x < boxes.size(); ++x) {
    const QString label = chart->bottomLabels().at(x);
    EXPECT_TRUE(QRectF(chart->rect()).contains(boxes.at(x))) << label.toStdString();
    // Each month name gets a box inside the chart at least as wide as its bold 12 px text.
    EXPECT_GE(boxes.at(x).width(), metrics.horizontalAdvance(label)) << label.toStdString();
  }
  EXPECT_EQ(chart->bottomLabels().last(), QStringLiteral("déc."));

  // Between the axis (with half the line's width) and the month names, nothing of the curve.
  const QRect onScreen = ScreenGeometry::rectIn(chart, root.get());
  const QImage drawn = root->grab(onScreen).toImage();
  // Rounded up, so the scan starts below the axis wherever it falls within a pixel.
  const int axis = qCeil(chart->plotArea().bottom());
  int curvePixels = 0;
  // Scans five rows starting 3 pixels below the axis, past half the line's width, where only a
  // curve overshooting below zero could draw.
  for (int y = axis + 3; y < axis + 8; ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QColor pixel = drawn.pixelColor(x, y);
      // Counts pixels with strong blue and little red, taken here as the curve's colour.
      if (pixel.blue() > 120 && pixel.red() < 80) ++curvePixels;
    }
  }
  // The steep drop after September is where a smoothed curve could dip, and nothing of it may show
  // there.
  EXPECT_EQ(curvePixels, 0);
}

}  // namespace
}  // namespace corvane::app
