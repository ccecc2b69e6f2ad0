#include "desktop_ui/dashboard/QuickActionCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "desktop_ui/dashboard/IconBadge.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/ButtonKeys.h"
#include "ui/GlassPanel.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

constexpr qreal kRadius = 20;
constexpr int kTextsSpacing = 16;
constexpr int kPadding = 20;
constexpr int kIconSize = 24;
constexpr int kBadgePadding = 12;
constexpr int kBadgeSide = kIconSize + 2 * kBadgePadding;

}  // namespace

QuickActionCard::QuickActionCard(const QString& title, const QString& icon, const QColor& color,
                                 std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent) {
  setText(title);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  ui::ButtonKeys::install(this);
  // The row shares its width out evenly, whatever each title's length.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });

  auto* frame = new QHBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSizeConstraint(QLayout::SetNoConstraint);
  auto* panel = new ui::GlassPanel(
      ui::BoxDecoration{AppColors::glassBg(), std::nullopt, AppColors::glassBorder(), 1, kRadius,
                        AppColors::glassShadow()},
      this);
  frame->addWidget(panel);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  layout->setSpacing(16);
  layout->addWidget(new IconBadge(ui::Icon{icon, kIconSize, color}, 12, kBadgePadding, panel));
  _texts = new QBoxLayout(QBoxLayout::LeftToRight);
  _texts->setSpacing(kTextsSpacing);
  _hint = new QLabel(QStringLiteral("Action Rapide"), panel);
  ui::TextStyle{AppPalette::secondaryText(), 12, 0, 0}.applyTo(_hint);
  _texts->addWidget(_hint, 1);
  _name = new QLabel(title, panel);
  ui::TextStyle{Qt::white, 14, QFont::Bold, 0}.applyTo(_name);
  _texts->addWidget(_name);
  layout->addLayout(_texts, 1);
  // The card is one control: the pointer and screen readers reach the button, not its parts.
  panel->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (QLabel* label : {_hint, _name}) label->setForegroundRole(QPalette::WindowText);
}

QSize QuickActionCard::sizeHint() const {
  // Tall enough for the texts stacked, whichever way they are laid out now: the height does not
  // change with the width, and two cards of a row stay alike.
  const int texts = _hint->sizeHint().height() + kTextsSpacing + _name->sizeHint().height();
  return {layout()->sizeHint().width(), 2 * kPadding + std::max(kBadgeSide, texts)};
}

QSize QuickActionCard::minimumSizeHint() const { return {0, sizeHint().height()}; }

bool QuickActionCard::textsStacked() const {
  return _texts->direction() == QBoxLayout::TopToBottom;
}

void QuickActionCard::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  // "Action Rapide" fills the middle with the title at the right end where both fit on one
  // line; a card too narrow for that shows the title under it.
  const int hint = _hint->sizeHint().width();
  const int name = _name->sizeHint().width();
  const int beside = hint + kTextsSpacing + name;
  const int textsNow = textsStacked() ? std::max(hint, name) : beside;
  // What the badge, the gap and the padding take stays the same either way.
  const int room = width() - (layout()->minimumSize().width() - textsNow);
  const QBoxLayout::Direction wanted =
      beside <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (_texts->direction() != wanted) {
    _texts->setDirection(wanted);
    layout()->invalidate();
  }
}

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
