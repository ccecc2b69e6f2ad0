/*
 * Takes the whole width and a fixed band height, and draws one line across the box at half the
 * band height from its top, whatever the box's own height.
 */
#include "pdf/Divider.h"

#include "Canvas.h"

namespace corvane::pdf {

Divider::Divider(double bandHeight, double thickness, Color color)
    : bandHeight_(bandHeight), thickness_(thickness), color_(color) {}

QSizeF Divider::measure(const FontSet&, double maxWidth) const {
  return QSizeF(maxWidth, bandHeight_);
}

void Divider::draw(Canvas& canvas, const QRectF& box) const {
  const double middle = box.top() + bandHeight_ / 2;
  canvas.line(QPointF(box.left(), middle), QPointF(box.right(), middle), color_, thickness_);
}

}  // namespace corvane::pdf
