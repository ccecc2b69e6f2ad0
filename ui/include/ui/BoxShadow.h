#pragma once
// One drop shadow under a box: a copy of the box's shape, moved by `offset`, grown by
// `spreadRadius` and blurred by `blurRadius` (logical pixels, as the design tools give them).

#include <QColor>
#include <QPointF>

namespace corvane::ui {

struct BoxShadow {
  QColor color;
  QPointF offset;
  qreal blurRadius = 0;
  qreal spreadRadius = 0;

  // How far the shadow reaches beyond the box on its widest side.
  qreal extent() const;

  friend bool operator==(const BoxShadow&, const BoxShadow&) = default;
};

}  // namespace corvane::ui
