#pragma once
// Distances from the four sides, in points.

namespace corvane::pdf {

struct Insets {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  static constexpr Insets all(double inset) { return Insets{inset, inset, inset, inset}; }
  double horizontal() const { return left + right; }
  double vertical() const { return top + bottom; }
};

}  // namespace corvane::pdf
