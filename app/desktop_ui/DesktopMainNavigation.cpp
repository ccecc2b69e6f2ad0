/*
 * Builds the signed-in shell: a fixed-width sidebar holding the brand, the user card, one row per
 * section and a sign-out button, next to a column with an offline band above the current section's
 * screen. The section table pairs each sidebar item with a factory. Tapping a row moves the
 * selection, then replaces the shown screen with a fresh one from that factory; the old screen is
 * deleted later. The database's connection state drives the offline band. Signing out replaces the
 * whole navigation stack with the login screen.
 */
#include "desktop_ui/DesktopMainNavigation.h"

#include <qcoro/qcorofuture.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QVBoxLayout>

#include <exception>

#include "desktop_comptabilite/DesktopComptabiliteScreen.h"
#include "desktop_ui/DesktopProprietairesScreen.h"
#include "desktop_ui/NavigationRow.h"
#include "desktop_ui/NavigationRowAccessible.h"
#include "desktop_ui/SectionPlaceholder.h"
#include "desktop_ui/apartments/DesktopAppartementsScreen.h"
#include "desktop_ui/dashboard/DesktopTableauDeBordScreen.h"
#include "desktop_ui/payments/DesktopPaiementsScreen.h"
#include "desktop_ui/receipts/DesktopRecusScreen.h"
#include "main/LoginScreen.h"
#include "platform/CloudError.h"
#include "records/ErrorText.h"
#include "services/AppServices.h"
#include "settings_page/DesktopParametresScreen.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "theme/AppTheme.h"
#include "theme/PageBackground.h"
#include "theme/StatusColors.h"
#include "ui/Button.h"
#include "ui/ElidedLabel.h"
#include "ui/GlassPanel.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/Navigator.h"
#include "ui/SnackBarMessenger.h"
#include "ui/StillShown.h"
#include "ui/StyledLabel.h"
#include "ui/TextStyle.h"
#include "ui/TransparentScrollArea.h"

namespace corvane::app {

namespace {

constexpr int kSidebarWidth = 280;
constexpr int kSidebarPadding = 24;
constexpr int kBrandBadgeSize = 44;
constexpr int kAvatarDiameter = 40;

// The only user-data field read here: the avatar letter and the name line both come from it.
const QString kEmailKey = QStringLiteral("email");

// A plain filled shape: callers vary only the fill colour and the corner radius.
ui::BoxDecoration filledBox(const QColor& fill, qreal radius) {
  return ui::BoxDecoration{fill, std::nullopt, Qt::transparent, 0, radius, {}};
}

// A panel of fixed size with `content` centred in it.
ui::GlassPanel* centredIn(const ui::BoxDecoration& look, int size, QWidget* content,
                          QWidget* parent) {
  // With a radius of half the size, this panel draws a circle; the brand badge and the avatar use
  // it that way.
  auto* panel = new ui::GlassPanel(look, parent);
  panel->setFixedSize(size, size);
  auto* layout = new QVBoxLayout(panel);
  // Zero margins, so the centring applies to the whole square and not to an inset area.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content, 0, Qt::AlignCenter);
  return panel;
}

}  // namespace

// _sections is filled in the initializer because _buildSidebar reads it to make the rows. _content
// must exist before _showSelectedSection puts a screen into its layout.
DesktopMainNavigation::DesktopMainNavigation(QVariantMap userData, QWidget* parent)
    : QWidget(parent), userData(std::move(userData)), _sections(_sectionTable()) {
  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* background = new PageBackground(this);
  pageLayout->addWidget(background);

  auto* layout = new QHBoxLayout(background);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_buildSidebar());
  auto* column = new QVBoxLayout();
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The offline band sits above the section screen and spans the full width of the content column.
  column->addWidget(_buildOfflineLine());
  _content = new QWidget(background);
  auto* contentLayout = new QVBoxLayout(_content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  column->addWidget(_content, 1);
  layout->addLayout(column, 1);
  _showSelectedSection();
  // Without a database, no listener is registered, and the band stays hidden as _buildOfflineLine
  // leaves it.
  if (services().database) {
    _connection = services().database->listenConnection(
        this, [this](const platform::ConnectionState& state) { _showConnection(state); });
  }
}

// An empty text means online; _showConnection then hides the band. Without a last contact time the
// message is generic. Otherwise the date and time are written with French patterns, dd/MM/yyyy and
// HH:mm.
QString DesktopMainNavigation::offlineLine(const platform::ConnectionState& state) {
  if (!state.offline) return {};
  if (!state.lastContact) {
    return QStringLiteral(
        "Hors connexion : les données affichées sont celles de la dernière "
        "connexion.");
  }
  const QLocale french(QLocale::French, QLocale::France);
  const QDateTime at = state.lastContact->toDateTime();
  return QStringLiteral(
             "Hors connexion : les données affichées sont celles de la dernière "
             "connexion, le %1 à %2.")
      .arg(french.toString(at.date(), QStringLiteral("dd/MM/yyyy")),
           french.toString(at.time(), QStringLiteral("HH:mm")));
}

QLabel* DesktopMainNavigation::_buildOfflineLine() {
  _offlineLine = new ui::StyledLabel({}, ui::TextStyle{Qt::white, 13, QFont::Medium, 0}, this);
  _offlineLine->setWordWrap(true);
  _offlineLine->setContentsMargins(24, 10, 24, 10);
  // The label only paints its Window palette colour when auto-fill is on. The band is amber at
  // alpha 60 of 255 behind white text.
  _offlineLine->setAutoFillBackground(true);
  QPalette palette = _offlineLine->palette();
  QColor band = StatusColors::amber();
  band.setAlpha(60);
  palette.setColor(QPalette::Window, band);
  _offlineLine->setPalette(palette);
  _offlineLine->hide();
  return _offlineLine;
}

// The accessible name follows the visible text, so screen readers announce the same message.
void DesktopMainNavigation::_showConnection(const platform::ConnectionState& state) {
  const QString line = offlineLine(state);
  _offlineLine->setText(line);
  _offlineLine->setAccessibleName(line);
  _offlineLine->setVisible(!line.isEmpty());
}

// A section's factory runs on every switch to it. Only the dashboard and settings factories read
// the context. The dashboard receives changeSection so its quick actions can switch sections.
QList<Section> DesktopMainNavigation::_sectionTable() {
  using ui::MaterialIcons;
  const auto placeholder = [](const QString& title) {
    return [title](const SectionContext&) -> QWidget* { return new SectionPlaceholder(title); };
  };
  // The index of a line is the section's number: the dashboard's quick actions show 4 and 5.
  // The font has outlined forms of the people icon only; the other sections show one glyph in
  // both states and rely on the colour and the tint for the selection.
  return {
      {{MaterialIcons::dashboard, MaterialIcons::dashboard, QStringLiteral("Tableau de bord"),
        QStringLiteral("Vue d'ensemble")},
       [](const SectionContext& context) -> QWidget* {
         return new DesktopTableauDeBordScreen(context.profile, context.changeSection);
       }},
      {{MaterialIcons::apartment, MaterialIcons::apartment, QStringLiteral("Appartements"),
        QStringLiteral("Gestion des biens")},
       [](const SectionContext&) -> QWidget* { return new DesktopAppartementsScreen(); }},
      {{MaterialIcons::payment, MaterialIcons::payment, QStringLiteral("Paiements"),
        QStringLiteral("Gestion des paiements")},
       [](const SectionContext&) -> QWidget* { return new DesktopPaiementsScreen(); }},
      {{MaterialIcons::accountBalance, MaterialIcons::accountBalance,
        QStringLiteral("Comptabilité"), QStringLiteral("Gestion financière")},
       [](const SectionContext&) -> QWidget* { return new DesktopComptabiliteScreen(); }},
      {{MaterialIcons::receipt, MaterialIcons::receipt, QStringLiteral("Reçus"),
        QStringLiteral("Facturation")},
       [](const SectionContext&) -> QWidget* { return new DesktopRecusScreen(); }},
      {{MaterialIcons::peopleOutline, MaterialIcons::people, QStringLiteral("Propriétaires"),
        QStringLiteral("Contacts")},
       [](const SectionContext&) -> QWidget* { return new DesktopProprietairesScreen(); }},
      {{MaterialIcons::settings, MaterialIcons::settings, QStringLiteral("Paramètres"),
        QStringLiteral("Configuration")},
       [](const SectionContext& context) -> QWidget* {
         return new DesktopParametresScreen(context.profile);
       }},
  };
}

// No email gives "U". Otherwise the first character is upper-cased, so an address starting with
// "é" shows "É".
QString DesktopMainNavigation::avatarLetter(const QVariantMap& userData) {
  const QString email = userData.value(kEmailKey).toString();
  if (email.isEmpty()) return QStringLiteral("U");
  // The first character as a user sees it: a letter outside the BMP is two code units.
  const int length = email.at(0).isHighSurrogate() && email.size() > 1 ? 2 : 1;
  return email.left(length).toUpper();
}

QString DesktopMainNavigation::nameLine(const QVariantMap& userData) {
  const QVariant email = userData.value(kEmailKey);
  // A missing or null email value shows "Utilisateur"; any other value is shown as its text.
  if (!email.isValid() || email.isNull()) return QStringLiteral("Utilisateur");
  return email.toString();
}

// The section list takes the layout's stretch, which pins the sign-out button to the bottom. A
// one-pixel panel in the border colour draws the sidebar's right edge.
QWidget* DesktopMainNavigation::_buildSidebar() {
  auto* sidebar = new QWidget(this);
  sidebar->setObjectName(QStringLiteral("sidebar"));
  sidebar->setFixedWidth(kSidebarWidth);
  auto* frame = new QHBoxLayout(sidebar);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(0);

  auto* panel = new ui::GlassPanel(filledBox(AppColors::glassBg(), 0), sidebar);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(kSidebarPadding, kSidebarPadding, kSidebarPadding, kSidebarPadding);
  layout->setSpacing(0);
  layout->addWidget(_buildBrand());
  layout->addSpacing(24);
  layout->addWidget(_buildUserCard());
  layout->addSpacing(16);
  layout->addWidget(_buildSectionList(), 1);
  layout->addSpacing(16);
  layout->addWidget(_buildSignOutRow());
  frame->addWidget(panel, 1);

  auto* rightEdge = new ui::GlassPanel(filledBox(AppColors::glassBorder(), 0), sidebar);
  rightEdge->setFixedWidth(1);
  frame->addWidget(rightEdge);
  return sidebar;
}

QWidget* DesktopMainNavigation::_buildBrand() {
  auto* brand = new QWidget(this);
  auto* layout = new QVBoxLayout(brand);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  const QColor cyan = AppPalette::cyanAccent();
  // The radius is half the badge size, so the badge is a circle with a faint cyan fill and border.
  ui::BoxDecoration badgeLook = filledBox(withOpacity(cyan, 0.1), kBrandBadgeSize / 2.0);
  badgeLook.borderColor = withOpacity(cyan, 0.3);
  badgeLook.borderWidth = 1;
  layout->addWidget(centredIn(badgeLook, kBrandBadgeSize,
                              new ui::IconLabel(ui::Icon{ui::MaterialIcons::apartment, 24, cyan}),
                              brand));
  layout->addSpacing(12);

  auto* nameRow = new QHBoxLayout();
  nameRow->setSpacing(8);
  nameRow->addWidget(new ui::StyledLabel(QStringLiteral("Corvane"),
                                         ui::TextStyle{Qt::white, 20, QFont::Bold, 0}, brand));
  auto* beta = new ui::GlassPanel(filledBox(StatusColors::amber(), 4), brand);
  auto* betaLayout = new QHBoxLayout(beta);
  betaLayout->setContentsMargins(6, 2, 6, 2);
  betaLayout->addWidget(new ui::StyledLabel(QStringLiteral("BETA"),
                                            ui::TextStyle{Qt::black, 10, QFont::Bold, 0.5}, beta));
  nameRow->addWidget(beta, 0, Qt::AlignVCenter);
  // The stretch keeps the name and the BETA tag together at the left instead of spreading them
  // apart.
  nameRow->addStretch(1);
  layout->addLayout(nameRow);
  layout->addSpacing(4);
  layout->addWidget(new ui::StyledLabel(QStringLiteral("Gestion immobilière"),
                                        ui::TextStyle{AppPalette::secondaryText(), 14, 0, 0},
                                        brand));
  return brand;
}

QWidget* DesktopMainNavigation::_buildUserCard() {
  ui::BoxDecoration look = AppTheme::glassDecoration();
  look.borderRadius = 12;
  auto* card = new ui::GlassPanel(look, this);
  card->setObjectName(QStringLiteral("userCard"));
  auto* layout = new QHBoxLayout(card);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(12);

  QLabel* letter = new ui::StyledLabel(avatarLetter(userData),
                                       ui::TextStyle{Qt::white, 16, QFont::Bold, 0}, card);
  layout->addWidget(centredIn(filledBox(AppPalette::primaryBlue(), kAvatarDiameter / 2.0),
                              kAvatarDiameter, letter, card));

  auto* lines = new QVBoxLayout();
  lines->setSpacing(2);
  // The sidebar width is fixed, so a long email is elided rather than widening the card.
  auto* name = new ui::ElidedLabel(nameLine(userData), card);
  ui::TextStyle{Qt::white, 14, QFont::DemiBold, 0}.applyTo(name);
  lines->addWidget(name);
  lines->addWidget(new ui::StyledLabel(QStringLiteral("Administrateur"),
                                       ui::TextStyle{AppPalette::cyanAccent(), 12, 0, 0}, card));
  layout->addLayout(lines, 1);
  return card;
}

QWidget* DesktopMainNavigation::_buildSectionList() {
  // Before the list exists: Qt keeps the first interface it makes for a widget.
  NavigationRowAccessible::install();
  auto* scroll = new ui::TransparentScrollArea(this);
  auto* list = new QWidget(scroll);
  list->setObjectName(QString::fromLatin1(NavigationRowAccessible::kSectionListName));
  list->setAccessibleName(QStringLiteral("Sections"));
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  // _rows is appended in section order, so a row's position in _rows equals its section index.
  // _onItemTapped relies on this.
  for (int index = 0; index < _sections.size(); ++index) {
    auto* row = new NavigationRow(_sections.at(index).item, list);
    row->setSelected(index == _selectedIndex, false);
    connect(row, &NavigationRow::clicked, this, [this, index] { _onItemTapped(index); });
    _rows.append(row);
    layout->addWidget(row);
  }
  // The trailing stretch keeps the rows packed at the top when they do not fill the scroll area.
  layout->addStretch(1);
  scroll->setWidget(list);
  return scroll;
}

QWidget* DesktopMainNavigation::_buildSignOutRow() {
  ui::ButtonStyle look = ui::ButtonStyle::outlined();
  look.background = withOpacity(StatusColors::red(), 0.1);
  look.foreground = StatusColors::lightRed();
  look.borderColor = withOpacity(StatusColors::red(), 0.3);
  look.borderWidth = 1;
  look.borderRadius = 12;
  look.minimumHeight = 48;
  auto* signOut = new ui::Button(QStringLiteral("Déconnexion"), look, this);
  signOut->setIconGlyph(ui::MaterialIcons::logout);
  // Clicking starts the sign-out coroutine; the button does not wait for it.
  connect(signOut, &ui::Button::clicked, this, [this] { _signOut(); });
  return signOut;
}

SectionContext DesktopMainNavigation::_sectionContext() {
  // The uid is empty when there is no authentication service or no signed-in user.
  const std::optional<platform::AuthUser> user =
      services().auth ? services().auth->currentUser() : std::nullopt;
  // The section screen can outlive this shell. Through the guarded pointer, a section change
  // requested after the shell is gone does nothing.
  const QPointer<DesktopMainNavigation> shell(this);
  return SectionContext{user ? user->uid : QString(), userData, ui::SnackBarMessenger::of(this),
                        [shell](int index) {
                          if (shell) shell->_onItemTapped(index);
                        }};
}

void DesktopMainNavigation::_onItemTapped(int index) {
  // Indexes outside the table are ignored, so a stale or wrong index from a screen cannot select a
  // missing section.
  if (index < 0 || index >= _sections.size()) return;
  _selectedIndex = index;
  // Every row is refreshed, which clears the previous selection without having to remember which
  // row it was.
  for (int row = 0; row < _rows.size(); ++row) _rows.at(row)->setSelected(row == index);
  _showSelectedSection();
}

void DesktopMainNavigation::_showSelectedSection() {
  // Tapping the section already shown keeps its screen and that screen's state.
  if (_shownScreen && _shownIndex == _selectedIndex) return;
  if (_shownScreen) {
    // Later, not now: the screen may be the one asking for the switch (the dashboard's actions).
    ui::StillShown::withdraw(_shownScreen);
    // Removed from the layout and hidden now, so the new screen takes the space at once, even
    // though deletion waits.
    _content->layout()->removeWidget(_shownScreen);
    _shownScreen->hide();
    _shownScreen->deleteLater();
  }
  _shownIndex = _selectedIndex;
  // Each switch builds a new screen, so nothing typed or scrolled in a section is kept after
  // leaving it.
  _shownScreen = _sections.at(_selectedIndex).create(_sectionContext());
  _shownScreen->setParent(_content);
  _content->layout()->addWidget(_shownScreen);
  _shownScreen->show();
}

QCoro::Task<> DesktopMainNavigation::_signOut() {
  // The shell may be destroyed while the sign-out is awaited. The guard is checked afterwards
  // before using this.
  const ui::StillShown shown(this);
  try {
    co_await services().auth->signOut();
  } catch (const std::exception& error) {
    // On failure the user stays signed in on this screen, and the error goes to the
    // unhandled-error report.
    reportUnhandled(error);
    co_return;
  }
  if (!shown) co_return;
  if (ui::Navigator* navigator = ui::Navigator::of(this))
    navigator->pushAndRemoveAll(new LoginScreen());
}

}  // namespace corvane::app
