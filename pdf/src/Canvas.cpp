/*
 * Records each drawing call as a step appended, in call order, to one page's drawing, which the
 * backends replay later; nothing is rendered here.
 */
#include "Canvas.h"

namespace corvane::pdf {

Canvas::Canvas(PageDrawing& page, const FontSet& fonts) : page_(&page), fonts_(&fonts) {}

void Canvas::text(const QByteArray& line, const TextStyle& style, QPointF topLeft) {
  // An empty line adds no step at all.
  if (line.isEmpty()) return;
  page_->steps.emplace_back(PageDrawing::TextLine{line, style, topLeft});
}

void Canvas::line(QPointF from, QPointF to, Color color, double width) {
  page_->steps.emplace_back(PageDrawing::Stroke{from, to, color, width});
}

void Canvas::rectangle(const QRectF& rect, double radius, std::optional<Color> fill,
                       std::optional<Color> border, double borderWidth) {
  page_->steps.emplace_back(PageDrawing::Shape{rect, radius, fill, border, borderWidth});
}

}  // namespace corvane::pdf
