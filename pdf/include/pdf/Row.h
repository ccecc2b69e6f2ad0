#pragma once
// Elements side by side across the whole width, each as wide as it measures.

#include "pdf/Element.h"

namespace corvane::pdf {

enum class MainAlign { Start, End, Center, SpaceBetween };
enum class CrossAlign { Start, Center };

class Row : public Element {
 public:
  explicit Row(Elements children, MainAlign main = MainAlign::Start,
               CrossAlign cross = CrossAlign::Center);

  QSizeF measure(const FontSet& fonts, double maxWidth) const override;
  void draw(Canvas& canvas, const QRectF& box) const override;

 private:
  // Each child's size, measured from left to right in what the earlier ones left over.
  std::vector<QSizeF> childSizes(const FontSet& fonts, double width) const;

  Elements children_;
  MainAlign main_;
  CrossAlign cross_;
};

}  // namespace corvane::pdf
