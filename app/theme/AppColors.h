#pragma once
// The translucent panel colours every screen shares. Each is made once, on first use.

#include <QColor>
#include <QList>

#include "ui/BoxShadow.h"

namespace corvane::app {

class AppColors {
 public:
  AppColors() = delete;

  // White at opacity 0.05: fill of translucent panels and cards.
  static const QColor& glassBg();
  // White at opacity 0.10: 1-pixel border of panels, dividers, grid lines.
  static const QColor& glassBorder();
  // Exactly one shadow: black at opacity 0.3, offset (0, 8), blur 32, no spread.
  static const QList<ui::BoxShadow>& glassShadow();
};

}  // namespace corvane::app
