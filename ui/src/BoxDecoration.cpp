/*
 * Fills a rounded box with a gradient or a colour and strokes its border, saving and restoring the
 * painter so the caller's pen, brush and hints survive.
 */
#include "ui/BoxDecoration.h"

#include <QPainterPath>

namespace corvane::ui {

void BoxDecoration::paint(QPainter& painter, const QRectF& box) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(box, borderRadius, borderRadius);
  // A gradient, mapped onto the box, wins over color; a fully transparent color skips the fill.
  if (gradient) {
    painter.fillPath(shape, gradient->toQGradient(box));
  } else if (color.alpha() > 0) {
    painter.fillPath(shape, color);
  }
  if (borderWidth > 0 && borderColor.alpha() > 0) {
    // The pen is centred on its path, so the line is inset by half its width and the radius
    // shrinks by the same amount: width 2 and radius 8 give an inset of 1 and radius 7.
    const qreal half = borderWidth / 2;
    const QRectF line = box.adjusted(half, half, -half, -half);
    const qreal radius = qMax(0.0, borderRadius - half);
    painter.setPen(QPen(borderColor, borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(line, radius, radius);
  }
  painter.restore();
}

}  // namespace corvane::ui
