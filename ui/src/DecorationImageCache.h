#pragma once
// Rounded boxes painted once per size, scale and look and shared by every widget that draws the
// same: the settled panels of the cards, and the small panels (chips, badges, icon boxes) that
// a list repeats on every row. Painting them afresh costs an antialiased fill and stroke each,
// which the raster engine may even hand to its thread pool. GUI thread only.

#include <QImage>
#include <QSize>

#include "ui/BoxDecoration.h"

namespace corvane::ui {

class DecorationImageCache {
 public:
  DecorationImageCache() = delete;

  // Whether a panel of `size` gets its image from here: no gradient, and small, so that a few
  // large panels cannot fill the cache.
  static bool keepsPanel(const QSize& size, const BoxDecoration& decoration);
  // `decoration`'s fill and border (not its shadows) over a box of `size` at `scale` device
  // pixels per logical pixel; a gradient is not drawn.
  static QImage image(const QSize& size, qreal scale, const BoxDecoration& decoration);
};

}  // namespace corvane::ui
