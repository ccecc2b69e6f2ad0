#pragma once
// Elements side by side across the whole width, each as wide as it measures and centred
// vertically in the row. When they do not all fit, those wider than an even share of the width
// they leave get that share each.

#include "pdf/Element.h"

namespace corvane::pdf {

enum class MainAlign { Start, End, SpaceBetween };

class Row : public Element {
 public:
  explicit Row(Elements children, MainAlign main = MainAlign::Start);

  QSizeF measure(const FontSet& fonts, double maxWidth) const override;
  void draw(Canvas& canvas, const QRectF& box) const override;

 private:
  // Each child's size in the width it is given.
  std::vector<QSizeF> childSizes(const FontSet& fonts, double width) const;

  Elements children_;
  MainAlign main_;
};

}  // namespace corvane::pdf
