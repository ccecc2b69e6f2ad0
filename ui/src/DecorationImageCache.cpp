#include "DecorationImageCache.h"

#include <QPainter>

#include "ImageCache.h"

namespace corvane::ui {

namespace {

// The panels of the cards of a few list sizes, three looks each, and their small parts.
constexpr int kMaxImages = 96;
// About a chip or an icon box, not a dialog or a sidebar.
constexpr int kMaxPanelArea = 128 * 128;

ImageCache& images() {
  static ImageCache cache(kMaxImages);
  return cache;
}

}  // namespace

bool DecorationImageCache::keepsPanel(const QSize& size, const BoxDecoration& decoration) {
  return !decoration.gradient && size.width() * size.height() <= kMaxPanelArea;
}

QImage DecorationImageCache::image(const QSize& size, qreal scale,
                                   const BoxDecoration& decoration) {
  const QString key = QStringLiteral("%1x%2@%3 %4 %5 w%6 r%7")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(scale)
                          .arg(decoration.color.rgba())
                          .arg(decoration.borderColor.rgba())
                          .arg(decoration.borderWidth)
                          .arg(decoration.borderRadius);
  return images().image(key, [&] {
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    BoxDecoration plain = decoration;
    plain.gradient.reset();
    plain.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
  });
}

}  // namespace corvane::ui
