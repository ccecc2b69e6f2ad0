/*
 * Builds the settings section for one user: the constructor settles the user id first, then lays
 * out either an error view or the header above the settings page. The id comes from the signed-in
 * account when an authentication service is installed and reports a user. Otherwise it is taken
 * from the "uid" entry of the passed map.
 */
#include "settings_page/DesktopParametresScreen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "services/AppServices.h"
#include "settings_page/SettingsPage.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "theme/StatusColors.h"
#include "ui/GlassPanel.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/SectionHeader.h"
#include "ui/StyledLabel.h"
#include "ui/TextStyle.h"

namespace corvane::app {

DesktopParametresScreen::DesktopParametresScreen(QVariantMap userData, QWidget* parent)
    : QWidget(parent), userData(std::move(userData)), _userId(resolveUserId()) {
  if (_userId.isEmpty())
    buildErrorView();
  else
    buildSection();
}

QString DesktopParametresScreen::resolveUserId() const {
  // Guards against a null auth service; with no current user the optional is empty and the map is
  // used instead.
  if (const auto user = services().auth ? services().auth->currentUser() : std::nullopt)
    return user->uid;
  // A missing "uid" yields an empty string, which the constructor turns into the error view.
  return userData.value(QStringLiteral("uid")).toString();
}

void DesktopParametresScreen::buildErrorView() {
  auto* layout = new QVBoxLayout(this);
  // Equal stretches above and below keep the icon and message centred vertically.
  layout->addStretch(1);
  layout->addWidget(new ui::IconLabel({QStringLiteral("error"), 64, StatusColors::red()}, this), 0,
                    Qt::AlignHCenter);
  layout->addSpacing(16);
  layout->addWidget(new ui::StyledLabel(QStringLiteral("Erreur: Utilisateur non authentifié"),
                                        {StatusColors::redAccent(), 18}, this),
                    0, Qt::AlignHCenter);
  layout->addStretch(1);
}

void DesktopParametresScreen::buildSection() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(32, 32, 32, 32);
  layout->setSpacing(32);
  layout->addWidget(buildHeader());
  // The settings page gets stretch 1, so it takes all the height left under the header.
  layout->addWidget(new SettingsPage(_userId, this), 1);
}

QWidget* DesktopParametresScreen::buildHeader() {
  auto* header = new ui::SectionHeader(QStringLiteral("Paramètres"),
                                       QStringLiteral("Configuration de l'application"),
                                       AppPalette::secondaryText(), this);
  ui::BoxDecoration box;
  box.color = AppColors::glassBg();
  box.borderRadius = 12;
  header->setBadge({ui::MaterialIcons::settings, 32, AppPalette::primaryBlue()}, box);
  return header;
}

}  // namespace corvane::app
