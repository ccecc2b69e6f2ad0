#include "pdf/Row.h"

#include <algorithm>

#include "Canvas.h"

namespace corvane::pdf {

Row::Row(Elements children, MainAlign main) : children_(std::move(children)), main_(main) {}

std::vector<QSizeF> Row::childSizes(const FontSet& fonts, double width) const {
  std::vector<QSizeF> sizes;
  double left = width;
  for (const ElementPtr& child : children_) {
    const QSizeF size = child->measure(fonts, std::max(0.0, left));
    sizes.push_back(size);
    left -= size.width();
  }
  return sizes;
}

QSizeF Row::measure(const FontSet& fonts, double maxWidth) const {
  double height = 0;
  for (const QSizeF& size : childSizes(fonts, maxWidth)) height = std::max(height, size.height());
  return QSizeF(maxWidth, height);
}

void Row::draw(Canvas& canvas, const QRectF& box) const {
  const std::vector<QSizeF> sizes = childSizes(canvas.fonts(), box.width());
  double used = 0;
  for (const QSizeF& size : sizes) used += size.width();
  const double spare = std::max(0.0, box.width() - used);
  double x = box.left();
  double gap = 0;
  if (main_ == MainAlign::End) x += spare;
  // A single child of a space-between row sits at the start.
  if (main_ == MainAlign::SpaceBetween && sizes.size() > 1) gap = spare / (sizes.size() - 1);
  for (std::size_t index = 0; index < children_.size(); ++index) {
    const QSizeF& size = sizes[index];
    const double y = box.top() + (box.height() - size.height()) / 2;
    children_[index]->draw(canvas, QRectF(QPointF(x, y), size));
    x += size.width() + gap;
  }
}

}  // namespace corvane::pdf
