#include "ShadowImageCache.h"

#include <QCache>

#include "ShadowCaster.h"

namespace corvane::ui {

namespace {

// Enough for every look of the cards of a few list sizes; a resize of the window renders anew.
constexpr int kMaxImages = 48;

QCache<QString, QImage>& images() {
  static QCache<QString, QImage> cache(kMaxImages);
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
  const QString key = keyOf(boxSize, borderRadius, shadow, margin);
  if (QImage* cached = images().object(key)) return *cached;
  auto* rendered = new QImage(ShadowCaster::renderShadow(boxSize, borderRadius, shadow, margin));
  const QImage copy = *rendered;
  images().insert(key, rendered);
  return copy;
}

int ShadowImageCache::size() { return images().count(); }

}  // namespace corvane::ui
