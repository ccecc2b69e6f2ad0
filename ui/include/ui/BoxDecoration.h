#pragma once
// How a rounded box looks: fill (or gradient), border, corner radius and shadows.
// A plain value; `paint` draws everything but the shadows, which reach outside the box and are
// drawn by the widget's shadow caster (see GlassPanel).

#include <QColor>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <optional>

#include "ui/BoxShadow.h"
#include "ui/LinearGradient.h"

namespace corvane::ui {

struct BoxDecoration {
  QColor color = Qt::transparent;
  std::optional<LinearGradient> gradient;  // painted instead of `color` when set
  QColor borderColor = Qt::transparent;
  qreal borderWidth = 0;
  qreal borderRadius = 0;
  QList<BoxShadow> boxShadow;

  // Fill and border of `box`; the border is drawn inside the box, as the design tools do.
  void paint(QPainter& painter, const QRectF& box) const;

  friend bool operator==(const BoxDecoration&, const BoxDecoration&) = default;
};

}  // namespace corvane::ui
