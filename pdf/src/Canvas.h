#pragma once
// Drawing on one page in the layout's coordinates (top-left origin, y downwards, points).

#include <hpdf.h>

#include <QByteArray>
#include <QPointF>
#include <QRectF>

#include <optional>

#include "FontSet.h"
#include "pdf/Color.h"
#include "pdf/TextStyle.h"

namespace corvane::pdf {

class Canvas {
 public:
  Canvas(HPDF_Page page, const FontSet& fonts, double pageHeight);

  const FontSet& fonts() const { return *fonts_; }

  // One encoded line whose top-left corner is `topLeft`.
  void text(const QByteArray& line, const TextStyle& style, QPointF topLeft);
  void line(QPointF from, QPointF to, Color color, double width);
  // A rectangle, its corners rounded when `radius` > 0; the border is stroked on its edges.
  void rectangle(const QRectF& rect, double radius, std::optional<Color> fill,
                 std::optional<Color> border, double borderWidth);

 private:
  double pdfY(double y) const { return pageHeight_ - y; }
  void tracePath(const QRectF& rect, double radius);

  HPDF_Page page_;
  const FontSet* fonts_;
  double pageHeight_;
};

}  // namespace corvane::pdf
