#pragma once
// A linear gradient given relative to the box it fills: `begin` and `end` are fractions of the
// box (0,0 = top-left, 1,1 = bottom-right), so one value fits boxes of any size.

#include <QGradientStops>
#include <QLinearGradient>
#include <QPointF>
#include <QRectF>

namespace corvane::ui {

struct LinearGradient {
  QPointF begin{0, 0};
  QPointF end{1, 1};
  QGradientStops stops;

  // The Qt gradient that paints `box`.
  QLinearGradient toQGradient(const QRectF& box) const;

  friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
};

}  // namespace corvane::ui
