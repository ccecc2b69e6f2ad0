#pragma once
// A fixed gap in a column.

#include "pdf/Element.h"

namespace corvane::pdf {

class Spacer : public Element {
 public:
  explicit Spacer(double height);

  QSizeF measure(const FontSet& fonts, double maxWidth) const override;
  void draw(Canvas& canvas, const QRectF& box) const override;

 private:
  double height_;
};

}  // namespace corvane::pdf
