/*
 * Draws a glyph of the MaterialIcons font in one colour, centred in a box, or into a square
 * transparent pixmap.
 */
#include "ui/Icon.h"

#include "ui/MaterialIcons.h"

namespace corvane::ui {

QFont Icon::font() const {
  QFont font(MaterialIcons::fontFamily());
  // The pixel size is at least 1, so a size of 0.3 still makes a usable font.
  font.setPixelSize(qMax(1, qRound(size)));
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void Icon::paint(QPainter& painter, const QRectF& box) const {
  if (isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font());
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter, glyph);
  painter.restore();
}

QPixmap Icon::pixmap(qreal devicePixelRatio) const {
  // The side is in device pixels: size 24 at ratio 1.5 gives 36, and painting then happens in a
  // logical 24x24 box.
  const int side = qMax(1, qRound(size * devicePixelRatio));
  QPixmap pixmap(side, side);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  paint(painter, QRectF(0, 0, size, size));
  return pixmap;
}

}  // namespace corvane::ui
