#pragma once
// Drawing on one page in the layout's coordinates (top-left origin, y downwards, points). The
// canvas only records what is drawn; the backends put the recorded page on paper.

#include <QByteArray>
#include <QPointF>
#include <QRectF>

#include <optional>

#include "FontSet.h"
#include "PageDrawing.h"
#include "pdf/Color.h"
#include "pdf/TextStyle.h"

namespace corvane::pdf {

class Canvas {
 public:
  // `page` must outlive the canvas.
  Canvas(PageDrawing& page, const FontSet& fonts);

  const FontSet& fonts() const { return *fonts_; }

  // One encoded line whose top-left corner is `topLeft`.
  void text(const QByteArray& line, const TextStyle& style, QPointF topLeft);
  void line(QPointF from, QPointF to, Color color, double width);
  // A rectangle, its corners rounded when `radius` > 0; the border is stroked on its edges.
  void rectangle(const QRectF& rect, double radius, std::optional<Color> fill,
                 std::optional<Color> border, double borderWidth);

 private:
  PageDrawing* page_;
  const FontSet* fonts_;
};

}  // namespace corvane::pdf
