#pragma once
// A page's paper, orientation and margins; sizes in points (1/72 inch).

#include <QRectF>
#include <QSizeF>

#include "pdf/Insets.h"

namespace corvane::pdf {

enum class Paper { A4, A6 };
enum class Orientation { Portrait, Landscape };

struct PageFormat {
  Paper paper = Paper::A4;
  Orientation orientation = Orientation::Portrait;
  Insets margins;

  // A4 is 210 × 297 mm, A6 105 × 148 mm, at 72 / 25.4 points per millimetre.
  QSizeF size() const;
  // The part of the page inside the margins, from the page's top-left corner.
  QRectF contentRect() const;
};

}  // namespace corvane::pdf
