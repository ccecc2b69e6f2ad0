#include "desktop_ui/DesktopProprietairesScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/GlassPanel.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

constexpr int kPadding = 32;

QLabel* styledLabel(const QString& text, const ui::TextStyle& style, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  style.applyTo(label);
  return label;
}

QWidget* header(QWidget* parent) {
  auto* header = new QWidget(parent);
  auto* layout = new QHBoxLayout(header);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  auto* iconBox = new ui::GlassPanel(
      ui::BoxDecoration{AppColors::glassBg(), std::nullopt, Qt::transparent, 0, 12, {}}, header);
  auto* iconLayout = new QVBoxLayout(iconBox);
  iconLayout->setContentsMargins(12, 12, 12, 12);
  iconLayout->addWidget(
      new ui::IconLabel(ui::Icon{ui::MaterialIcons::people, 32, AppPalette::primaryBlue()}));
  layout->addWidget(iconBox);

  auto* titles = new QVBoxLayout();
  titles->setSpacing(4);
  titles->addWidget(styledLabel(QStringLiteral("Propriétaires"),
                                ui::TextStyle{Qt::white, 32, QFont::Bold, 0}, header));
  titles->addWidget(styledLabel(QStringLiteral("Gestion des contacts"),
                                ui::TextStyle{AppPalette::secondaryText(), 16, 0, 0}, header));
  layout->addLayout(titles, 1);
  return header;
}

QWidget* notice(QWidget* parent) {
  auto* panel = new ui::GlassPanel(
      ui::BoxDecoration{AppColors::glassBg(), std::nullopt, AppColors::glassBorder(), 1, 16,
                        AppColors::glassShadow()},
      parent);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  QLabel* text = styledLabel(QStringLiteral("Fonctionnalité en développement\n\n"
                                            "Les propriétaires sont automatiquement\n"
                                            "extraits des appartements."),
                             ui::TextStyle{AppPalette::mutedText(), 18, 0, 0}, panel);
  text->setAlignment(Qt::AlignCenter);
  layout->addWidget(text, 1, Qt::AlignCenter);
  return panel;
}

}  // namespace

DesktopProprietairesScreen::DesktopProprietairesScreen(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  layout->setSpacing(kPadding);
  layout->addWidget(header(this));
  layout->addWidget(notice(this), 1);
}

}  // namespace corvane::app
