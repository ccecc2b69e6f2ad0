/*
 * The dashboard screen: a scrolling page with a header, an update notice, four stat cards, the
 * revenue chart, quick actions and the recent receipts list. Live queries on the user's
 * apartments, receipts and payments, and a watch on the general app configuration document, store
 * figures in members and call the _show methods, which push them into the widgets. Each of these
 * callbacks checks that the screen is still shown before touching it. The stat cards show a
 * spinner for half a second after construction and after each refresh.
 */
#include "desktop_ui/dashboard/DesktopTableauDeBordScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "corvane/DeploymentSettings.h"
#include "desktop_ui/dashboard/DesktopStatCard.h"
#include "desktop_ui/dashboard/IconBadge.h"
#include "desktop_ui/dashboard/QuickActionCard.h"
#include "records/ConsoleLine.h"
#include "records/ErrorText.h"
#include "records/RecordDate.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"
#include "services/Outcomes.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "theme/StatusColors.h"
#include "ui/Button.h"
#include "ui/ElidedLabel.h"
#include "ui/GlassPanel.h"
#include "ui/IconButton.h"
#include "ui/LineChart.h"
#include "ui/MaterialIcons.h"
#include "ui/ProgressCircle.h"
#include "ui/StillShown.h"
#include "ui/StyledLabel.h"
#include "ui/TextStyle.h"
#include "ui/TransparentScrollArea.h"

namespace corvane::app {

namespace {

constexpr int kMargin = 32;
constexpr int kGap = 24;
constexpr int kLoadingMilliseconds = 500;
constexpr int kRevenuePanelHeight = 350;
constexpr int kActivityPanelHeight = 500;
// The app configuration document whose isUpdateAvailable flag shows or hides the update notice.
const QString kGeneral = QStringLiteral("general");
const QString kIsUpdateAvailable = QStringLiteral("isUpdateAvailable");

const QColor kBlue = QColor::fromRgba(0xFF0066FF);
const QColor kGreenAccent = QColor::fromRgba(0xFF69F0AE);
const QColor kOrangeAccent = QColor::fromRgba(0xFFFFAB40);
const QColor kPurpleAccent = QColor::fromRgba(0xFFE040FB);

// Built once and shared by the header date and the dates of the activity rows.
const QLocale& french() {
  static const QLocale locale(QLocale::French, QLocale::France);
  return locale;
}

ui::BoxDecoration glassLook(qreal radius) {
  return ui::BoxDecoration{
      AppColors::glassBg(),    std::nullopt, AppColors::glassBorder(), 1, radius,
      AppColors::glassShadow()};
}

// A panel of fixed height with `padding` inside, laid out top to bottom.
ui::GlassPanel* fixedPanel(int height, QWidget* parent, QVBoxLayout** content) {
  // A fixed height keeps the panel's size apart from its content, however much the chart or the
  // list holds.
  auto* panel = new ui::GlassPanel(glassLook(20), parent);
  panel->setFixedHeight(height);
  *content = new QVBoxLayout(panel);
  (*content)->setContentsMargins(kGap, kGap, kGap, kGap);
  (*content)->setSpacing(0);
  return panel;
}

// The four query subscriptions have no handler of their own: their errors are reported as
// unhandled, and the figures keep what they showed.
void reportQueryError(const platform::CloudError& error) { reportUnhandled(error); }

// A document's data as the console line shows it: {key: value, …}.
QString dataText(const QVariantMap& data) {
  QStringList entries;
  for (auto it = data.cbegin(); it != data.cend(); ++it) {
    // Each value appears by its text form, in the map's key order.
    entries << it.key() + QStringLiteral(": ") + platform::textForm(it.value());
  }
  return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString storedOr(const QVariantMap& record, const QString& key, const QString& fallback) {
  const QVariant value = record.value(key);
  // Absent and null values take the fallback; anything else, even an empty string, is shown by its
  // text form.
  return value.isValid() && !value.isNull() ? platform::textForm(value) : fallback;
}

}  // namespace

DesktopTableauDeBordScreen::DesktopTableauDeBordScreen(QVariantMap userData,
                                                       std::function<void(int)> onNavigate,
                                                       QWidget* parent)
    : QWidget(parent), userData(std::move(userData)), onNavigate(std::move(onNavigate)) {
  setAccessibleName(QStringLiteral("Tableau de bord"));
  // Resolved once; an empty uid leaves the screen without live data.
  _uid = _resolveUid();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new ui::TransparentScrollArea(this);
  outer->addWidget(scroll);

  auto* page = new QWidget(scroll);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(0);
  layout->addWidget(_buildHeader());
  layout->addSpacing(kMargin);
  _updateNotice = _buildUpdateNotice();
  layout->addWidget(_updateNotice);
  layout->addWidget(_buildStatistics());
  layout->addSpacing(kMargin);
  layout->addWidget(_buildBottomRow());
  layout->addStretch(1);
  scroll->setWidget(page);

  // The chart and the activity list are drawn once before any snapshot, as a flat line and the
  // empty message.
  _showChart();
  _showRecentReceipts();
  _loadStats();
  // Set up after the widgets are built, since the callbacks write into the cards, the chart, the
  // list and the notice.
  _setupFirebaseListeners();
}

QString DesktopTableauDeBordScreen::_resolveUid() const {
  const QVariant stored = userData.value(QStringLiteral("uid"));
  // A uid stored in the user data wins over the signed-in user; with neither, or with no auth
  // service, the uid is empty.
  if (stored.isValid() && !stored.isNull()) return platform::textForm(stored);
  const auto user = services().auth ? services().auth->currentUser() : std::nullopt;
  return user ? user->uid : QString();
}

bool DesktopTableauDeBordScreen::_shown() const { return !ui::StillShown::isWithdrawn(this); }

void DesktopTableauDeBordScreen::_loadStats() {
  _isLoadingStats = true;
  _showStats();
  // The timer has this screen as its context, and the shown check skips it once the screen is
  // withdrawn.
  QTimer::singleShot(kLoadingMilliseconds, this, [this] {
    if (!_shown()) return;
    _isLoadingStats = false;
    _showStats();
  });
}

void DesktopTableauDeBordScreen::_setupFirebaseListeners() {
  // No uid or no database means no subscriptions, and the figures stay at their starting values.
  if (_uid.isEmpty() || !services().database) return;
  platform::DocumentDatabase& database = *services().database;
  const auto mine = [&](const QString& collection) {
    // Each query keeps the collection's documents whose user id is this screen's uid; the database
    // reference is used only while the queries are built here.
    return database.collection(collection).query().where(keys::kUserId, _uid);
  };
  // Each subscription handle is kept in _subscriptions for the screen's lifetime.
  _subscriptions.push_back(database.listenQuery(
      mine(collections::kApartments), this,
      [this](const platform::QuerySnapshot& snapshot) {
        if (!_shown()) return;
        _apartmentCount = static_cast<int>(snapshot.documents.size());
        _showStats();
      },
      reportQueryError));
  // The apartments query is listened to a second time for the owner count; each listener updates
  // only its own figure.
  _subscriptions.push_back(database.listenQuery(
      mine(collections::kApartments), this,
      [this](const platform::QuerySnapshot& snapshot) {
        const int owners = DashboardFigures::ownerCount(snapshot.documents);
        if (!_shown()) return;
        _ownerCount = owners;
        _showStats();
      },
      reportQueryError));
  _subscriptions.push_back(database.listenQuery(
      mine(collections::kReceipts), this,
      [this](const platform::QuerySnapshot& snapshot) { _processReceiptsData(snapshot.documents); },
      reportQueryError));
  _subscriptions.push_back(database.listenQuery(
      mine(collections::kPayments), this,
      [this](const platform::QuerySnapshot& snapshot) {
        if (!_shown()) return;
        _paymentCount = static_cast<int>(snapshot.documents.size());
        _showStats();
      },
      reportQueryError));
  // Errors of this document watch are only printed to the console, unlike the queries' errors.
  _subscriptions.push_back(database.listenDocument(
      collections::kAppConfig, kGeneral, this,
      [this](const platform::DocumentSnapshot& general) { _onUpdateSnapshot(general); },
      [](const platform::CloudError& error) {
        ConsoleLine::printError(QStringLiteral("Error listening for updates: "), error);
      }));
}

void DesktopTableauDeBordScreen::_processReceiptsData(
    const QList<platform::DocumentSnapshot>& documents) {
  const ReceiptsSummary summary =
      DashboardFigures::summarizeReceipts(documents, services().clock->localDateTime());
  if (!_shown()) return;
  _totalRevenue = summary.totalRevenue;
  _recentReceipts = summary.recentReceipts;
  _revenueSpots = summary.revenueSpots;
  _chartMaxY = summary.chartMaxY;
  _chartMonthLabels = summary.monthLabels;
  // One receipts snapshot feeds three views: the total card, the chart and the recent list.
  _showStats();
  _showChart();
  _showRecentReceipts();
}

void DesktopTableauDeBordScreen::_onUpdateSnapshot(const platform::DocumentSnapshot& general) {
  ConsoleLine::print(QStringLiteral("Scanning for update... Exists: ") +
                     (general.exists ? QStringLiteral("true") : QStringLiteral("false")));
  // A missing document or a withdrawn screen leaves the notice as it was; the existence line is
  // printed either way.
  if (!general.exists || !_shown()) return;
  ConsoleLine::print(QStringLiteral("Update data: ") + dataText(general.data));
  const QVariant flag = general.data.value(kIsUpdateAvailable);
  // Only a stored boolean true shows the notice; a text "true" or the number 1 hides it.
  _isUpdateAvailable = flag.metaType().id() == QMetaType::Bool && flag.toBool();
  _updateNotice->setVisible(_isUpdateAvailable);
}

void DesktopTableauDeBordScreen::_copyWebsite() {
  const QString address = QString::fromUtf8(deployment::kWebsiteUrl);
  // The clipboard is set even on a withdrawn screen; only the notice needs the screen shown.
  if (services().desktop) services().desktop->setClipboardText(address);
  if (!_shown()) return;
  Outcomes::of(this).notice(QStringLiteral("Lien copié: ") + address);
}

QString DesktopTableauDeBordScreen::thousandsLabel(qreal value) {
  const qreal thousands = value / 1000;
  // Axis labels in thousands: under 1000 two decimals, under 10000 one, else none; e.g. 500 gives
  // "0.50K", 2500 "2.5K" and 25000 "25K".
  const int decimals = thousands < 1 ? 2 : thousands < 10 ? 1 : 0;
  return QString::number(thousands, 'f', decimals) + QLatin1Char('K');
}

QWidget* DesktopTableauDeBordScreen::_buildHeader() {
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(4);
  titles->addWidget(new ui::StyledLabel(QStringLiteral("Tableau de bord"),
                                        ui::TextStyle{Qt::white, 32, QFont::Bold, 0}, header));
  // Read when the header is built, so the date does not move on while the screen stays open.
  const QDate today = services().clock->localDateTime().date();
  titles->addWidget(
      new ui::StyledLabel(french().toString(today, QStringLiteral("dddd d MMMM yyyy")),
                          ui::TextStyle{AppPalette::secondaryText(), 16, 0, 0}, header));
  row->addLayout(titles, 1);
  auto* refresh =
      new ui::IconButton(ui::Icon{ui::MaterialIcons::refresh, 24, AppPalette::secondaryText()},
                         QStringLiteral("Actualiser"), header);
  refresh->setTooltipShown(true);
  // Refresh only replays the half-second spinner; the figures keep coming from the live queries,
  // which it does not restart.
  connect(refresh, &QAbstractButton::clicked, this, [this] { _loadStats(); });
  row->addWidget(refresh, 0, Qt::AlignTop);
  return header;
}

QWidget* DesktopTableauDeBordScreen::_buildUpdateNotice() {
  const QColor amber = StatusColors::amber();
  auto* notice = new QWidget(this);
  auto* frame = new QVBoxLayout(notice);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(0);
  auto* panel = new ui::GlassPanel(
      ui::BoxDecoration{withOpacity(amber, 0.1),
                        std::nullopt,
                        amber,
                        1,
                        16,
                        {ui::BoxShadow{withOpacity(amber, 0.2), QPointF(0, 0), 20, 0}}},
      notice);
  frame->addWidget(panel);
  // The gap below the panel belongs to the notice, so hiding the notice removes the gap too.
  frame->addSpacing(kMargin);

  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(20, 20, 20, 20);
  row->setSpacing(20);
  row->addWidget(
      IconBadge::glowing(ui::Icon{ui::MaterialIcons::systemUpdate, 24, amber}, 24, 12, panel));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(4);
  texts->addWidget(new ui::StyledLabel(QStringLiteral("MISE À JOUR DISPONIBLE"),
                                       ui::TextStyle{amber, 16, QFont::Bold, 1}, panel));
  // Only the address's host appears in the text; the button copies the whole address.
  const QString host = QUrl(QString::fromUtf8(deployment::kWebsiteUrl)).host();
  QLabel* text = new ui::StyledLabel(
      QStringLiteral("Une nouvelle version est disponible. Veuillez vous rendre sur ") + host +
          QStringLiteral(" pour la télécharger."),
      ui::TextStyle{AppPalette::secondaryText(), 14, 0, 0}, panel);
  text->setWordWrap(true);
  texts->addWidget(text);
  row->addLayout(texts, 1);

  ui::ButtonStyle look = ui::ButtonStyle::filled();
  look.background = amber;
  look.foreground = QColor::fromRgba(0xFF1A1A1A);
  look.elevation = 0;
  look.borderRadius = 12;
  auto* go = new ui::Button(QStringLiteral("Aller sur le site"), look, panel);
  // The button copies the address and shows a notice rather than opening it.
  connect(go, &QAbstractButton::clicked, this, [this] { _copyWebsite(); });
  row->addWidget(go, 0, Qt::AlignVCenter);
  // Hidden until an update snapshot sets the flag.
  notice->setVisible(false);
  return notice;
}

QWidget* DesktopTableauDeBordScreen::_buildStatistics() {
  // Page 0 is the spinner and page 1 the cards; _showStats picks the page from _isLoadingStats.
  _statistics = new QStackedWidget(this);
  auto* loading = new QWidget(_statistics);
  auto* loadingLayout = new QVBoxLayout(loading);
  loadingLayout->addWidget(new ui::ProgressCircle(loading), 0, Qt::AlignCenter);
  _statistics->addWidget(loading);

  auto* grid = new QWidget(_statistics);
  auto* row = new QHBoxLayout(grid);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kGap);
  // This order fixes the indexes _showStats writes: apartments, owners, payments, total.
  _cards = {
      new DesktopStatCard(QStringLiteral("Appartements"), QStringLiteral("0"),
                          ui::MaterialIcons::apartment, kBlue, QStringLiteral("Biens gérés"), grid),
      new DesktopStatCard(QStringLiteral("Propriétaires"), QStringLiteral("0"),
                          ui::MaterialIcons::people, kGreenAccent,
                          QStringLiteral("Contacts actifs"), grid),
      new DesktopStatCard(QStringLiteral("Paiements"), QStringLiteral("0"),
                          ui::MaterialIcons::payment, kOrangeAccent,
                          QStringLiteral("Transactions reçues"), grid),
      new DesktopStatCard(QStringLiteral("Montant total"), DashboardFigures::amountText(0),
                          ui::MaterialIcons::euro, kPurpleAccent,
                          QStringLiteral("Chiffre d'affaires"), grid)};
  for (DesktopStatCard* card : _cards) row->addWidget(card, 1);
  _statistics->addWidget(grid);
  return _statistics;
}

QWidget* DesktopTableauDeBordScreen::_buildBottomRow() {
  auto* bottom = new QWidget(this);
  auto* row = new QHBoxLayout(bottom);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kGap);
  auto* left = new QVBoxLayout();
  left->setSpacing(0);
  left->addWidget(_buildRevenuePanel());
  left->addSpacing(kGap);
  left->addWidget(_buildQuickActions());
  left->addStretch(1);
  // The spare width is shared 2 to 1 between the chart column and the activity column.
  row->addLayout(left, 2);
  auto* right = new QVBoxLayout();
  right->addWidget(_buildActivityPanel());
  right->addStretch(1);
  row->addLayout(right, 1);
  return bottom;
}

QWidget* DesktopTableauDeBordScreen::_buildRevenuePanel() {
  QVBoxLayout* content = nullptr;
  ui::GlassPanel* panel = fixedPanel(kRevenuePanelHeight, this, &content);
  content->addWidget(new ui::StyledLabel(QStringLiteral("Évolution des Revenus"),
                                         ui::TextStyle{Qt::white, 18, QFont::Bold, 0}, panel));
  content->addSpacing(kGap);
  ui::LineChartLook look;
  look.lineStart = kBlue;
  look.lineEnd = AppPalette::cyanAccent();
  look.areaTop = withOpacity(kBlue, 0.3);
  look.areaBottom = withOpacity(AppPalette::cyanAccent(), 0);
  look.gridColor = AppColors::glassBorder();
  look.bottomLabelColor = AppPalette::secondaryText();
  look.leftLabelColor = AppPalette::mutedText();
  _chart = new ui::LineChart(look, panel);
  _chart->setAccessibleName(QStringLiteral("Évolution des Revenus"));
  // The left axis shows thousands, and point values show full amounts in Dh.
  _chart->setLeftLabelText(&DesktopTableauDeBordScreen::thousandsLabel);
  _chart->setValueText(&DashboardFigures::amountText);
  content->addWidget(_chart, 1);
  return panel;
}

QWidget* DesktopTableauDeBordScreen::_buildQuickActions() {
  auto* actions = new QWidget(this);
  auto* row = new QHBoxLayout(actions);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kGap);
  // Each action keeps its section number; nothing happens when there is no navigate callback.
  const auto navigateTo = [this](int section) {
    return [this, section] {
      if (onNavigate) onNavigate(section);
    };
  };
  row->addWidget(new QuickActionCard(QStringLiteral("Nouveau Reçu"), ui::MaterialIcons::addCard,
                                     kOrangeAccent, navigateTo(4), actions),
                 1);
  row->addWidget(
      new QuickActionCard(QStringLiteral("Nouveau Propriétaire"), ui::MaterialIcons::personAdd,
                          kGreenAccent, navigateTo(5), actions),
      1);
  return actions;
}

QWidget* DesktopTableauDeBordScreen::_buildActivityPanel() {
  QVBoxLayout* content = nullptr;
  ui::GlassPanel* panel = fixedPanel(kActivityPanelHeight, this, &content);
  content->addWidget(new ui::StyledLabel(QStringLiteral("Activité Récente"),
                                         ui::TextStyle{Qt::white, 18, QFont::Bold, 0}, panel));
  content->addSpacing(16);
  // Page 0 is the empty message and page 1 the scrolling list; _showRecentReceipts chooses between
  // them.
  _activity = new QStackedWidget(panel);
  QLabel* empty = new ui::StyledLabel(QStringLiteral("Aucune activité récente"),
                                      ui::TextStyle{AppPalette::mutedText(), 14, 0, 0}, _activity);
  empty->setAlignment(Qt::AlignCenter);
  _activity->addWidget(empty);

  auto* scroll = new ui::TransparentScrollArea(_activity);
  auto* list = new QWidget(scroll);
  _activityList = new QVBoxLayout(list);
  _activityList->setContentsMargins(0, 0, 0, 0);
  _activityList->setSpacing(12);
  scroll->setWidget(list);
  _activity->addWidget(scroll);
  content->addWidget(_activity, 1);
  return panel;
}

QWidget* DesktopTableauDeBordScreen::_activityRow(const QVariantMap& receipt,
                                                  QWidget* parent) const {
  auto* row = new ui::GlassPanel(ui::BoxDecoration{withOpacity(AppPalette::surface(), 0.5),
                                                   std::nullopt,
                                                   withOpacity(AppColors::glassBorder(), 0.5),
                                                   1,
                                                   12,
                                                   {}},
                                 parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(12);
  layout->addWidget(new IconBadge(
      ui::Icon{ui::MaterialIcons::receipt, 18, AppPalette::cyanAccent()}, 18, 9, row));
  // The receipt's number takes the row's whole width, the amount the right end of the line
  // under it: in the narrow panel both stay whole beside the date.
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  // A missing or null receipt number shows as "?".
  texts->addWidget(
      new ui::ElidedLabel(QStringLiteral("Reçu N° ") + storedOr(receipt, keys::kReceiptNumber, "?"),
                          ui::TextStyle{Qt::white, 13, QFont::Bold, 0}, row));
  auto* dateLine = new QHBoxLayout();
  dateLine->setSpacing(12);
  // An unreadable creation date falls back to now, as in the summary.
  const QDateTime made =
      RecordDate::parse(receipt.value(keys::kCreatedAt), services().clock->localDateTime());
  dateLine->addWidget(new ui::ElidedLabel(french().toString(made, QStringLiteral("dd MMM HH:mm")),
                                          ui::TextStyle{AppPalette::mutedText(), 11, 0, 0}, row),
                      1);
  // The amount is the stored value's text with " Dh", not reformatted to two decimals as on the
  // total card.
  dateLine->addWidget(new ui::StyledLabel(
      storedOr(receipt, keys::kMontant, QStringLiteral("0")) + QStringLiteral(" Dh"),
      ui::TextStyle{kBlue, 13, QFont::Bold, 0}, row));
  texts->addLayout(dateLine);
  layout->addLayout(texts, 1);
  return row;
}

void DesktopTableauDeBordScreen::_showStats() {
  _statistics->setCurrentIndex(_isLoadingStats ? 0 : 1);
  // Every call sets all four cards; setValue skips any unchanged value, so a snapshot for one
  // figure does not rebuild the other cards.
  _cards.at(0)->setValue(QString::number(_apartmentCount));
  _cards.at(1)->setValue(QString::number(_ownerCount));
  _cards.at(2)->setValue(QString::number(_paymentCount));
  _cards.at(3)->setValue(DashboardFigures::amountText(_totalRevenue));
}

void DesktopTableauDeBordScreen::_showChart() {
  // Before the first receipts snapshot: a flat line across the whole width.
  const QList<QPointF> points =
      _revenueSpots.isEmpty() ? QList<QPointF>{{0, 0}, {5, 0}} : _revenueSpots;
  _chart->setData(points, _chartMaxY, _chartMonthLabels);
}

void DesktopTableauDeBordScreen::_showRecentReceipts() {
  // takeAt(0) gives null once the layout is empty, ending the loop; each old row and the previous
  // trailing stretch go with their layout items.
  while (QLayoutItem* item = _activityList->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  QWidget* list = _activityList->parentWidget();
  // Rows follow the summary's order, newest first.
  for (const QVariantMap& receipt : _recentReceipts) {
    _activityList->addWidget(_activityRow(receipt, list));
  }
  // A stretch after the rows keeps them at the top of the list.
  _activityList->addStretch(1);
  _activity->setCurrentIndex(_recentReceipts.isEmpty() ? 0 : 1);
}

}  // namespace corvane::app
