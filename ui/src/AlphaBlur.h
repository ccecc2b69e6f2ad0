#pragma once
// The blur that the kit's shadows and glows share: three box blurs over an image's alpha channel,
// close to the Gaussian the design tools use (sigma ≈ blur / 2), then a colour poured through it.

#include <QColor>
#include <QImage>

namespace corvane::ui {

class AlphaBlur {
 public:
  AlphaBlur() = delete;

  // The shape drawn on `shape` (ARGB32 premultiplied, in any colour), blurred by `blurRadius`
  // pixels and filled with `colour`.
  static QImage blurredShape(QImage shape, qreal blurRadius, const QColor& colour);
};

}  // namespace corvane::ui
