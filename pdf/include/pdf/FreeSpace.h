#pragma once
// Takes the height that a column of fixed height has left over (pushes what follows it to the
// bottom); nothing in a column that is as tall as its content.

#include "pdf/Element.h"

namespace corvane::pdf {

class FreeSpace : public Element {
 public:
  FreeSpace() = default;

  QSizeF measure(const FontSet& fonts, double maxWidth) const override;
  void draw(Canvas& canvas, const QRectF& box) const override;
  bool fillsFreeSpace() const override { return true; }
};

}  // namespace corvane::pdf
