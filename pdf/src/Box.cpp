/*
 * Frames one child: the border width is added to the padding only when a border colour is set, and
 * the frame is recorded before the child, so the child is drawn on top of it.
 */
#include "pdf/Box.h"

#include <algorithm>

#include "Canvas.h"

namespace corvane::pdf {

Box::Box(ElementPtr child, BoxStyle style) : child_(std::move(child)), style_(style) {}

Insets Box::inset() const {
  const double border = style_.border ? style_.borderWidth : 0;
  const Insets& padding = style_.padding;
  return Insets{padding.left + border, padding.top + border, padding.right + border,
                padding.bottom + border};
}

QSizeF Box::measure(const FontSet& fonts, double maxWidth) const {
  const Insets around = inset();
  // Clamped at zero, so a 10-point box with 8 points of padding and a 1-point border on each side
  // gives the child 0 points, not -8.
  const double inner = std::max(0.0, maxWidth - around.horizontal());
  return QSizeF(maxWidth, child_->measure(fonts, inner).height() + around.vertical());
}

void Box::draw(Canvas& canvas, const QRectF& box) const {
  canvas.rectangle(box, style_.radius, style_.fill, style_.border, style_.borderWidth);
  const Insets around = inset();
  child_->draw(canvas, box.adjusted(around.left, around.top, -around.right, -around.bottom));
}

}  // namespace corvane::pdf
