#include "ShadowImageCache.h"

#include "ImageCache.h"
#include "ShadowCaster.h"

namespace corvane::ui {

namespace {

// Enough for every look of the cards of a few list sizes; a resize of the window renders anew.
constexpr int kMaxImages = 48;

ImageCache& images() {
  static ImageCache cache(kMaxImages);
  return cache;
}

QString keyOf(const QSize& boxSize, qreal borderRadius, const BoxShadow& shadow, int margin) {
  return QStringLiteral("%1x%2 r%3 %4 %5,%6 b%7 s%8 m%9")
      .arg(boxSize.width())
      .arg(boxSize.height())
      .arg(borderRadius)
      .arg(shadow.color.rgba())
      .arg(shadow.offset.x())
      .arg(shadow.offset.y())
      .arg(shadow.blurRadius)
      .arg(shadow.spreadRadius)
      .arg(margin);
}

}  // namespace

QImage ShadowImageCache::image(const QSize& boxSize, qreal borderRadius, const BoxShadow& shadow,
                               int margin) {
  return images().image(keyOf(boxSize, borderRadius, shadow, margin), [&] {
    return ShadowCaster::renderShadow(boxSize, borderRadius, shadow, margin);
  });
}

int ShadowImageCache::size() { return images().size(); }

}  // namespace corvane::ui
