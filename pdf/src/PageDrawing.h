#pragma once
// What the layout put on one page, step by step in the order it was drawn. The layout runs once;
// every backend draws the same steps, so the PDF file and a painter's page cannot drift apart.
// Coordinates in points from the page's top-left corner, y downwards.

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <variant>
#include <vector>

#include "pdf/Color.h"
#include "pdf/TextStyle.h"

namespace corvane::pdf {

struct PageDrawing {
  // One encoded line whose top-left corner is `topLeft`.
  struct TextLine {
    QByteArray encoded;
    TextStyle style;
    QPointF topLeft;
  };
  struct Stroke {
    QPointF from;
    QPointF to;
    Color color;
    double width = 1;
  };
  // A rectangle, its corners rounded when `radius` > 0; the border lies inside its edges.
  struct Shape {
    QRectF rect;
    double radius = 0;
    std::optional<Color> fill;
    std::optional<Color> border;
    double borderWidth = 0;
  };
  using Step = std::variant<TextLine, Stroke, Shape>;

  QSizeF size;
  std::vector<Step> steps;
};

}  // namespace corvane::pdf
