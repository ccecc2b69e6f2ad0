/*
 * A round button that shows only an icon; its text holds the accessible name and an optional
 * tooltip but is never painted. Hover, focus and press draw a circular tint in the icon's own
 * colour, and a disabled button fades the icon to 38% of its alpha. Enter and Return click it
 * through ButtonKeys.
 */
#include "ui/IconButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "KitAccessibility.h"
#include "ui/ButtonKeys.h"

namespace corvane::ui {

IconButton::IconButton(const Icon& icon, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), _icon(icon) {
  KitAccessibility::install();
  ButtonKeys::install(this);
  setText(accessibleName);  // never painted: screen readers read it as the button's name
  setAccessibleName(accessibleName);
  setCursor(Qt::PointingHandCursor);
  // Tab focus only, so a mouse click does not take focus or leave the focus tint behind.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconButton::setIcon(const Icon& icon) {
  _icon = icon;
  updateGeometry();
  update();
}

// A new glyph keeps the icon's size, so no geometry update is needed.
void IconButton::setGlyph(const QString& glyph) {
  _icon.glyph = glyph;
  update();
}

// The tooltip shows the button's text, which is the accessible name given to the constructor.
void IconButton::setTooltipShown(bool shown) { setToolTip(shown ? text() : QString()); }

QSize IconButton::sizeHint() const {
  // Material keeps a 48-pixel touch target around a 24-pixel icon.
  const int side = qCeil(_icon.size * 2);
  return {side, side};
}

void IconButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (isEnabled() && (isDown() || _hovered || hasFocus())) {
    QColor tint = _icon.color;
    // setAlphaF replaces the icon colour's alpha: 12% while pressed, 8% on hover or focus.
    tint.setAlphaF(isDown() ? 0.12 : 0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(rect()));
  }
  Icon shown = _icon;
  if (!isEnabled()) shown.color.setAlphaF(shown.color.alphaF() * 0.38);
  shown.paint(painter, rect());
}

void IconButton::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace corvane::ui
