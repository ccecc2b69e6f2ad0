#pragma once
// A horizontal rule across the whole width, centred in a band.

#include "pdf/Color.h"
#include "pdf/Element.h"

namespace corvane::pdf {

class Divider : public Element {
 public:
  explicit Divider(double bandHeight = 16, double thickness = 1, Color color = kBlack);

  QSizeF measure(const FontSet& fonts, double maxWidth) const override;
  void draw(Canvas& canvas, const QRectF& box) const override;

 private:
  double bandHeight_;
  double thickness_;
  Color color_;
};

}  // namespace corvane::pdf
