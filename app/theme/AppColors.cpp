#include "theme/AppColors.h"

namespace corvane::app {

namespace {

// Opacity as the design tools store it: a fraction rounded to one byte.
QColor withOpacity(QColor colour, qreal opacity) {
  colour.setAlpha(qRound(opacity * 255));
  return colour;
}

}  // namespace

const QColor& AppColors::glassBg() {
  static const QColor colour = withOpacity(Qt::white, 0.05);
  return colour;
}

const QColor& AppColors::glassBorder() {
  static const QColor colour = withOpacity(Qt::white, 0.10);
  return colour;
}

const QList<ui::BoxShadow>& AppColors::glassShadow() {
  static const QList<ui::BoxShadow> shadows{
      ui::BoxShadow{withOpacity(Qt::black, 0.3), QPointF(0, 8), 32, 0}};
  return shadows;
}

}  // namespace corvane::app
