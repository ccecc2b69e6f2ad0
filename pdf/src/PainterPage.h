#pragma once
// The painter backend: draws a recorded page with a QPainter, as the PDF file shows it. The
// painter's unit is one point from the page's top-left corner; the caller scales it to its
// device (a preview, a printer, an image).

#include <QPainter>

#include "FontSet.h"
#include "PageDrawing.h"
#include "PainterFonts.h"

namespace corvane::pdf {

class PainterPage {
 public:
  PainterPage(QPainter& painter, const FontSet& metrics, const PainterFonts& faces);

  void draw(const PageDrawing& drawing);

 private:
  void draw(const PageDrawing::TextLine& text);
  void draw(const PageDrawing::Stroke& stroke);
  void draw(const PageDrawing::Shape& shape);

  QPainter* painter_;
  const FontSet* metrics_;
  const PainterFonts* faces_;
};

}  // namespace corvane::pdf
