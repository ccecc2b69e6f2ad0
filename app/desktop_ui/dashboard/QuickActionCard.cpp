#include "desktop_ui/dashboard/QuickActionCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "desktop_ui/dashboard/IconBadge.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/ButtonKeys.h"
#include "ui/GlassPanel.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

constexpr qreal kRadius = 20;

}  // namespace

QuickActionCard::QuickActionCard(const QString& title, const QString& icon, const QColor& color,
                                 std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent) {
  setText(title);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  ui::ButtonKeys::install(this);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });

  auto* frame = new QHBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  auto* panel = new ui::GlassPanel(
      ui::BoxDecoration{AppColors::glassBg(), std::nullopt, AppColors::glassBorder(), 1, kRadius,
                        AppColors::glassShadow()},
      this);
  frame->addWidget(panel);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(16);
  layout->addWidget(new IconBadge(ui::Icon{icon, 24, color}, 12, 12, panel));
  auto* hint = new QLabel(QStringLiteral("Action Rapide"), panel);
  ui::TextStyle{AppPalette::secondaryText(), 12, 0, 0}.applyTo(hint);
  layout->addWidget(hint, 1);
  auto* name = new QLabel(title, panel);
  ui::TextStyle{Qt::white, 14, QFont::Bold, 0}.applyTo(name);
  layout->addWidget(name);
  // The card is one control: the pointer and screen readers reach the button, not its parts.
  panel->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (QLabel* label : {hint, name}) label->setForegroundRole(QPalette::WindowText);
}

QSize QuickActionCard::sizeHint() const { return layout()->sizeHint(); }

void QuickActionCard::paintEvent(QPaintEvent*) {
  // The press and hover feedback keeps to the card's rounded shape, above its panel.
  if (!isDown() && !_hovered && !hasFocus()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  painter.fillPath(shape, withOpacity(Qt::white, isDown() ? 0.08 : 0.04));
}

void QuickActionCard::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void QuickActionCard::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace corvane::app
