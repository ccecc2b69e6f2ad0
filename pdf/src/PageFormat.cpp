/*
 * Turns a paper size and orientation into a page size in points, and takes the margins off it to
 * give the area for content.
 */
#include "pdf/PageFormat.h"

#include <utility>

namespace corvane::pdf {

namespace {
constexpr double kPointsPerMillimetre = 72.0 / 25.4;
}

QSizeF PageFormat::size() const {
  // Any paper other than A6 is given A4's 210 by 297 millimetres.
  double shorter = 210;
  double longer = 297;
  if (paper == Paper::A6) {
    shorter = 105;
    longer = 148;
  }
  if (orientation == Orientation::Landscape) std::swap(shorter, longer);
  // 72 points per inch over 25.4 millimetres: 210 by 297 mm becomes about 595.3 by 841.9 points.
  return QSizeF(shorter, longer) * kPointsPerMillimetre;
}

QRectF PageFormat::contentRect() const {
  return QRectF(QPointF(0, 0), size())
      .adjusted(margins.left, margins.top, -margins.right, -margins.bottom);
}

}  // namespace corvane::pdf
