/*
 * Maps a gradient's begin and end, given as fractions of a box, into that box's coordinates and
 * keeps its colour stops. For example, a begin of (0, 0.5) in a box at (10, 20) sized 100 by 40
 * becomes (10, 40).
 */
#include "ui/LinearGradient.h"

namespace corvane::ui {

namespace {

QPointF pointIn(const QRectF& box, const QPointF& fraction) {
  return {box.left() + fraction.x() * box.width(), box.top() + fraction.y() * box.height()};
}

}  // namespace

QLinearGradient LinearGradient::toQGradient(const QRectF& box) const {
  QLinearGradient gradient(pointIn(box, begin), pointIn(box, end));
  gradient.setStops(stops);
  return gradient;
}

}  // namespace corvane::ui
