/*
 * Turns positions in 96-DPI units into screen pixels and picks the screen a point lies on, or else
 * the nearest, by squared distance to each screen's rectangle.
 */
#include "WindowGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <limits>

namespace corvane::host {

namespace {

int scaled(int value, double factor) { return static_cast<int>(value * factor); }

int distanceSquared(QPoint point, const QRect& area) {
  const int dx = point.x() < area.left()    ? area.left() - point.x()
                 : point.x() > area.right() ? point.x() - area.right()
                                            : 0;
  const int dy = point.y() < area.top()      ? area.top() - point.y()
                 : point.y() > area.bottom() ? point.y() - area.bottom()
                                             : 0;
  // Zero inside the rectangle, QRect's right and bottom being its last pixel; e.g. (-5, 3) against
  // a screen at 0,0 gives 5 squared, 25.
  return dx * dx + dy * dy;
}

}  // namespace

QRect scaledWindowGeometry(QPoint origin, QSize size, int dpi) {
  // At 144 DPI the factor is 1.5: (10, 10) and 1280x720 become (15, 15) and 1920x1080.
  const double factor = dpi / 96.0;
  return QRect(scaled(origin.x(), factor), scaled(origin.y(), factor), scaled(size.width(), factor),
               scaled(size.height(), factor));
}

QScreen* screenNearest(QPoint point) {
  QScreen* nearest = nullptr;
  int nearestDistance = std::numeric_limits<int>::max();
  for (QScreen* screen : QGuiApplication::screens()) {
    const int distance = distanceSquared(point, screen->geometry());
    if (distance < nearestDistance) {
      nearest = screen;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace corvane::host
