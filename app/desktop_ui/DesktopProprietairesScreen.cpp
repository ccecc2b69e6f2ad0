/*
 * Builds the owners placeholder screen: a section header with a people badge above a translucent
 * panel whose centred text fills the remaining height. The file-local helpers make both parts and
 * parent them to the screen. Nothing is loaded or changed after construction.
 */
#include "desktop_ui/DesktopProprietairesScreen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/GlassPanel.h"
#include "ui/MaterialIcons.h"
#include "ui/SectionHeader.h"
#include "ui/StyledLabel.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

// One spacing serves the screen's margins, the gap between header and panel, and the panel's inner
// padding.
constexpr int kPadding = 32;

QWidget* header(QWidget* parent) {
  auto* header =
      new ui::SectionHeader(QStringLiteral("Propriétaires"), QStringLiteral("Gestion des contacts"),
                            AppPalette::secondaryText(), parent);
  // The badge sits on a glass square with a corner radius of 12 and a transparent, zero-width
  // border.
  header->setBadge(
      ui::Icon{ui::MaterialIcons::people, 32, AppPalette::primaryBlue()},
      ui::BoxDecoration{AppColors::glassBg(), std::nullopt, Qt::transparent, 0, 12, {}});
  return header;
}

QWidget* notice(QWidget* parent) {
  auto* panel = new ui::GlassPanel(
      ui::BoxDecoration{AppColors::glassBg(), std::nullopt, AppColors::glassBorder(), 1, 16,
                        AppColors::glassShadow()},
      parent);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  QLabel* text = new ui::StyledLabel(QStringLiteral("Fonctionnalité en développement\n\n"
                                                    "Les propriétaires sont automatiquement\n"
                                                    "extraits des appartements."),
                                     ui::TextStyle{AppPalette::mutedText(), 18, 0, 0}, panel);
  text->setAlignment(Qt::AlignCenter);
  // Stretch 1 with centre alignment keeps the text in the middle of the panel as the panel grows.
  layout->addWidget(text, 1, Qt::AlignCenter);
  return panel;
}

}  // namespace

DesktopProprietairesScreen::DesktopProprietairesScreen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  layout->setSpacing(kPadding);
  layout->addWidget(header(this));
  // Stretch 1 gives the panel all the height left under the header.
  layout->addWidget(notice(this), 1);
}

}  // namespace corvane::app
