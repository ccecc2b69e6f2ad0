/*
 * Softens a shape's alpha channel with three rounds of running-sum box blur, each along rows and
 * then along columns, and then pours a colour through the result. Each line's alphas are copied
 * out before being overwritten, so written pixels never feed later sums.
 */
#include "AlphaBlur.h"

#include <QPainter>
#include <QtMath>
#include <vector>

namespace corvane::ui {

namespace {

// One pass of a running-sum box blur over the alpha channel, along rows or columns.
void boxBlurAlpha(QImage& image, int radius, bool horizontal) {
  if (radius < 1) return;
  const int width = image.width();
  const int height = image.height();
  const int lines = horizontal ? height : width;
  const int length = horizontal ? width : height;
  std::vector<int> source(length);
  const int window = 2 * radius + 1;
  // The pixels are reached through one pointer: scanLine() would check for sharing at every pixel.
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int line = 0; line < lines; ++line) {
    auto pixel = [&](int i) -> QRgb& {
      const int x = horizontal ? i : line;
      const int y = horizontal ? line : i;
      return reinterpret_cast<QRgb*>(bits + y * stride)[x];
    };
    for (int i = 0; i < length; ++i) source[i] = qAlpha(pixel(i));
    int sum = 0;
    // The window starts centred on pixel 0, and positions outside the line count as zero, so the
    // edges fade.
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? source[i] : 0;
    for (int i = 0; i < length; ++i) {
      // The window is averaged over its full size: with radius 2, a sum of 500 gives 100.
      pixel(i) = qRgba(0, 0, 0, sum / window);
      const int leaving = i - radius;
      const int entering = i + radius + 1;
      if (leaving >= 0) sum -= source[leaving];
      if (entering < length) sum += source[entering];
    }
  }
}

}  // namespace

QImage AlphaBlur::blurredShape(QImage shape, qreal blurRadius, const QColor& colour) {
  const qreal sigma = blurRadius / 2;
  // A blurRadius of 10 gives sigma 5 and a pass radius of 5; a blurRadius of 1 gives 0, and the
  // passes then leave the shape unchanged.
  const int passRadius = qRound(sigma * 0.9);
  for (int pass = 0; pass < 3; ++pass) {
    boxBlurAlpha(shape, passRadius, true);
    boxBlurAlpha(shape, passRadius, false);
  }
  QImage coloured(shape.size(), QImage::Format_ARGB32_Premultiplied);
  coloured.fill(colour);
  QPainter painter(&coloured);
  // DestinationIn keeps the fill only where the blurred shape has alpha, scaled by that alpha.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.drawImage(0, 0, shape);
  return coloured;
}

}  // namespace corvane::ui
