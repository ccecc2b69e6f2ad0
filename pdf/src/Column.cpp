/*
 * Stacks children top to bottom. Measuring sums their heights and keeps the widest. Drawing
 * measures each child again at the box's width and splits any extra height evenly among the
 * children that fill free space.
 */
#include "pdf/Column.h"

#include <algorithm>

#include "Canvas.h"

namespace corvane::pdf {

Column::Column(Elements children) : children_(std::move(children)) {}

QSizeF Column::measure(const FontSet& fonts, double maxWidth) const {
  QSizeF total(0, 0);
  for (const ElementPtr& child : children_) {
    const QSizeF size = child->measure(fonts, maxWidth);
    total.setWidth(std::max(total.width(), size.width()));
    total.setHeight(total.height() + size.height());
  }
  return total;
}

void Column::draw(Canvas& canvas, const QRectF& box) const {
  std::vector<double> heights;
  double used = 0;
  int fillers = 0;
  for (const ElementPtr& child : children_) {
    heights.push_back(child->measure(canvas.fonts(), box.width()).height());
    used += heights.back();
    if (child->fillsFreeSpace()) ++fillers;
  }
  // For example, a 200-point box holding 150 points of content with two fillers gives each filler
  // 25; content taller than the box gives a share of 0, never a negative one.
  const double share = fillers > 0 ? std::max(0.0, box.height() - used) / fillers : 0;
  double top = box.top();
  for (std::size_t index = 0; index < children_.size(); ++index) {
    const double height = heights[index] + (children_[index]->fillsFreeSpace() ? share : 0);
    children_[index]->draw(canvas, QRectF(box.left(), top, box.width(), height));
    top += height;
  }
}

}  // namespace corvane::pdf
