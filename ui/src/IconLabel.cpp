/*
 * Paints one Icon in a fixed-size widget that lets mouse events pass through to whatever lies
 * beneath it. Each setter goes through setIcon, which ignores an equal icon, asks for a new layout
 * only when the icon's size changes, and otherwise just repaints.
 */
#include "ui/IconLabel.h"

#include <QPainter>
#include <QtMath>

#include "KitAccessibility.h"

namespace corvane::ui {

IconLabel::IconLabel(const Icon& icon, QWidget* parent) : QWidget(parent), _icon(icon) {
  KitAccessibility::install();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconLabel::setIcon(const Icon& icon) {
  if (icon == _icon) return;
  const bool resized = icon.size != _icon.size;
  _icon = icon;
  if (resized) updateGeometry();
  update();
}

void IconLabel::setGlyph(const QString& glyph) {
  Icon icon = _icon;
  icon.glyph = glyph;
  setIcon(icon);
}

void IconLabel::setColor(const QColor& color) {
  Icon icon = _icon;
  icon.color = color;
  setIcon(icon);
}

QSize IconLabel::sizeHint() const {
  // The side is rounded up so a fractional icon fits whole: a size of 20.5 gives a 21 by 21 hint.
  const int side = qCeil(_icon.size);
  return {side, side};
}

void IconLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  _icon.paint(painter, rect());
}

}  // namespace corvane::ui
