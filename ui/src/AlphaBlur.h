#pragma once
// The blur that the kit's shadows and glows share: three box blurs over an image's alpha channel,
// close to the Gaussian the design tools use (sigma ≈ blur / 2). The colour channels are dropped.

#include <QImage>

namespace corvane::ui {

class AlphaBlur {
 public:
  AlphaBlur() = delete;

  // Blurs `image` (ARGB32 premultiplied) in place by `blurRadius` pixels; what is left is black
  // with the blurred alpha.
  static void blur(QImage& image, qreal blurRadius);
};

}  // namespace corvane::ui
