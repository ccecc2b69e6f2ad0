/*
 * Each shared panel colour and the shadow list live in a function-local static, built on the first
 * call and returned by reference from then on, so every caller gets the same object.
 */
#include "theme/AppColors.h"

#include "theme/AppPalette.h"

namespace corvane::app {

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
