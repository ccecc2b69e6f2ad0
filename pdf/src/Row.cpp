#include "pdf/Row.h"

#include <algorithm>

#include "Canvas.h"

namespace corvane::pdf {

Row::Row(Elements children, MainAlign main) : children_(std::move(children)), main_(main) {}

std::vector<QSizeF> Row::childSizes(const FontSet& fonts, double width) const {
  std::vector<double> given;
  for (const ElementPtr& child : children_) given.push_back(child->measure(fonts, width).width());
  // Children that want no more than an even share of what is left keep their width; the others
  // share the rest evenly, so that one long child leaves its neighbours their room.
  std::vector<bool> settled(given.size(), false);
  double left = width;
  std::size_t open = given.size();
  for (bool changed = true; changed && open > 0;) {
    changed = false;
    const double share = left / open;
    for (std::size_t index = 0; index < given.size(); ++index) {
      if (settled[index] || given[index] > share) continue;
      settled[index] = true;
      left -= given[index];
      --open;
      changed = true;
    }
  }
  std::vector<QSizeF> sizes;
  for (std::size_t index = 0; index < given.size(); ++index) {
    const double allowed = settled[index] ? given[index] : std::max(0.0, left / open);
    sizes.push_back(children_[index]->measure(fonts, allowed));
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
