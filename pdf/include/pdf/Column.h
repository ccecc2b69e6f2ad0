#pragma once
// Elements one under the other, left-aligned. Given more height than they need, the column
// shares what is left among its free-space fillers.

#include "pdf/Element.h"

namespace corvane::pdf {

class Column : public Element {
 public:
  explicit Column(Elements children);

  QSizeF measure(const FontSet& fonts, double maxWidth) const override;
  void draw(Canvas& canvas, const QRectF& box) const override;

 private:
  Elements children_;
};

}  // namespace corvane::pdf
