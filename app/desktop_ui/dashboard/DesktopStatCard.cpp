#include "desktop_ui/dashboard/DesktopStatCard.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "desktop_ui/dashboard/IconBadge.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/StyledLabel.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

constexpr double kAspect = 1.5;

ui::BoxDecoration cardLook() {
  return ui::BoxDecoration{AppColors::glassBg(), std::nullopt, AppColors::glassBorder(), 1, 20, {}};
}

}  // namespace

DesktopStatCard::DesktopStatCard(const QString& title, const QString& value, const QString& icon,
                                 const QColor& color, const QString& subtitle, QWidget* parent)
    : ui::GlassPanel(cardLook(), parent) {
  setAccessibleName(title);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(0);

  auto* top = new QHBoxLayout();
  top->addWidget(IconBadge::glowing(ui::Icon{icon, 28, color}, 16, this));
  top->addStretch(1);
  top->addWidget(
      new ui::IconLabel(ui::Icon{ui::MaterialIcons::moreVert, 20, AppPalette::mutedText()}, this),
      0, Qt::AlignTop);
  layout->addLayout(top);
  layout->addSpacing(20);

  _value = new ui::StyledLabel(value, ui::TextStyle{Qt::white, 32, QFont::Bold, 0}, this);
  auto* glow = new QGraphicsDropShadowEffect(_value);
  glow->setColor(withOpacity(color, 0.5));
  glow->setBlurRadius(10);
  glow->setOffset(0, 0);
  _value->setGraphicsEffect(glow);
  layout->addWidget(_value);
  layout->addSpacing(8);
  _title = new ui::StyledLabel(
      title, ui::TextStyle{AppPalette::secondaryText(), 16, QFont::DemiBold, 0}, this);
  layout->addWidget(_title);
  layout->addSpacing(4);
  layout->addWidget(
      new ui::StyledLabel(subtitle, ui::TextStyle{AppPalette::mutedText(), 14, 0, 0}, this));
  layout->addStretch(1);
}

void DesktopStatCard::setValue(const QString& value) { _value->setText(value); }

QString DesktopStatCard::value() const { return _value->text(); }

QString DesktopStatCard::title() const { return _title->text(); }

int DesktopStatCard::heightForWidth(int width) const {
  return std::max(static_cast<int>(width / kAspect), layout()->minimumSize().height());
}

}  // namespace corvane::app
