#pragma once
// The blurred shadow images of the animated cards, rendered once per box size and shadow and
// shared by every card of that size: a grid of equal cells renders each shadow once, not once
// per card. GUI thread only.

#include <QImage>
#include <QSize>

#include "ui/BoxShadow.h"

namespace corvane::ui {

class ShadowImageCache {
 public:
  // The shadow of a box of `boxSize` with `margin` pixels around it (ShadowCaster's form).
  static QImage image(const QSize& boxSize, qreal borderRadius, const BoxShadow& shadow,
                      int margin);
  // How many images are held now.
  static int size();
};

}  // namespace corvane::ui
