#pragma once
// One element across the whole width inside padding, on an optional fill, within an optional
// border with optionally rounded corners. The padding is measured from the border's inner edge.

#include <optional>

#include "pdf/Color.h"
#include "pdf/Element.h"
#include "pdf/Insets.h"

namespace corvane::pdf {

struct BoxStyle {
  Insets padding;
  std::optional<Color> fill = std::nullopt;
  std::optional<Color> border = std::nullopt;
  double borderWidth = 1;
  double radius = 0;
};

class Box : public Element {
 public:
  Box(ElementPtr child, BoxStyle style);

  QSizeF measure(const FontSet& fonts, double maxWidth) const override;
  void draw(Canvas& canvas, const QRectF& box) const override;

 private:
  Insets inset() const;  // padding plus border

  ElementPtr child_;
  BoxStyle style_;
};

}  // namespace corvane::pdf
