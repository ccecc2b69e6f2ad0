/*
 * Builds a fixed square GlassPanel around a centred IconLabel, filled with the icon's colour at 10
 * % and with no border. glowing() builds a plain badge, reads back its decoration, adds a 1-wide
 * border at 30 % and a zero-offset glow at 20 %, then sets it again.
 */
#include "desktop_ui/dashboard/IconBadge.h"

#include <QVBoxLayout>

#include "theme/AppPalette.h"
#include "ui/IconLabel.h"

namespace corvane::app {

IconBadge::IconBadge(const ui::Icon& icon, qreal radius, int padding, QWidget* parent)
    : ui::GlassPanel(
          ui::BoxDecoration{
              withOpacity(icon.color, 0.1), std::nullopt, Qt::transparent, 0, radius, {}},
          parent) {
  // The side is the icon plus the padding on both sides: a 24 icon with padding 12 gives a 48 by
  // 48 badge.
  const int side = static_cast<int>(icon.size) + 2 * padding;
  setFixedSize(side, side);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ui::IconLabel(icon, this), 0, Qt::AlignCenter);
}

IconBadge* IconBadge::glowing(const ui::Icon& icon, qreal radius, int padding, QWidget* parent) {
  auto* badge = new IconBadge(icon, radius, padding, parent);
  ui::BoxDecoration look = badge->decoration();
  look.borderColor = withOpacity(icon.color, 0.3);
  look.borderWidth = 1;
  look.boxShadow = {ui::BoxShadow{withOpacity(icon.color, 0.2), QPointF(0, 0), 12, 0}};
  badge->setDecoration(look);
  return badge;
}

}  // namespace corvane::app
