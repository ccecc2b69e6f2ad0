#pragma once
// The libharu backend: writes a recorded page into a page of the PDF file.

#include <hpdf.h>

#include <QPointF>
#include <QRectF>

#include "FontSet.h"
#include "PageDrawing.h"

namespace corvane::pdf {

class HaruPage {
 public:
  // `page` is a new, empty page of the document that `fonts` belong to.
  HaruPage(HPDF_Page page, const FontSet& fonts, double pageHeight);

  void draw(const PageDrawing& drawing);

 private:
  void draw(const PageDrawing::TextLine& text);
  void draw(const PageDrawing::Stroke& stroke);
  void draw(const PageDrawing::Shape& shape);
  double pdfY(double y) const { return pageHeight_ - y; }
  void tracePath(const QRectF& rect, double radius);

  HPDF_Page page_;
  const FontSet* fonts_;
  double pageHeight_;
};

}  // namespace corvane::pdf
