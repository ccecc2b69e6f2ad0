#include "Canvas.h"

#include <algorithm>

namespace corvane::pdf {

namespace {
// How far along a quarter circle's tangents a cubic Bézier puts its control points.
constexpr double kCircleHandle = 0.5522847498;
}  // namespace

Canvas::Canvas(HPDF_Page page, const FontSet& fonts, double pageHeight)
    : page_(page), fonts_(&fonts), pageHeight_(pageHeight) {}

void Canvas::text(const QByteArray& line, const TextStyle& style, QPointF topLeft) {
  if (line.isEmpty()) return;
  HPDF_Page_SetRGBFill(page_, style.color.red(), style.color.green(), style.color.blue());
  HPDF_Page_BeginText(page_);
  HPDF_Page_SetFontAndSize(page_, fonts_->font(style.font), style.size);
  HPDF_Page_TextOut(page_, topLeft.x(), pdfY(topLeft.y() + fonts_->ascent(style)),
                    line.constData());
  HPDF_Page_EndText(page_);
}

void Canvas::line(QPointF from, QPointF to, Color color, double width) {
  HPDF_Page_SetRGBStroke(page_, color.red(), color.green(), color.blue());
  HPDF_Page_SetLineWidth(page_, width);
  HPDF_Page_MoveTo(page_, from.x(), pdfY(from.y()));
  HPDF_Page_LineTo(page_, to.x(), pdfY(to.y()));
  HPDF_Page_Stroke(page_);
}

void Canvas::rectangle(const QRectF& rect, double radius, std::optional<Color> fill,
                       std::optional<Color> border, double borderWidth) {
  if (fill) {
    HPDF_Page_SetRGBFill(page_, fill->red(), fill->green(), fill->blue());
    tracePath(rect, radius);
    HPDF_Page_Fill(page_);
  }
  if (border && borderWidth > 0) {
    HPDF_Page_SetRGBStroke(page_, border->red(), border->green(), border->blue());
    HPDF_Page_SetLineWidth(page_, borderWidth);
    const double half = borderWidth / 2;
    tracePath(rect.adjusted(half, half, -half, -half), std::max(0.0, radius - half));
    HPDF_Page_Stroke(page_);
  }
}

void Canvas::tracePath(const QRectF& rect, double radius) {
  const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
  const double left = rect.left();
  const double right = rect.right();
  const double top = pdfY(rect.top());
  const double bottom = pdfY(rect.bottom());
  if (r <= 0) {
    HPDF_Page_Rectangle(page_, left, bottom, rect.width(), rect.height());
    return;
  }
  const double k = r * kCircleHandle;
  HPDF_Page_MoveTo(page_, left + r, bottom);
  HPDF_Page_LineTo(page_, right - r, bottom);
  HPDF_Page_CurveTo(page_, right - r + k, bottom, right, bottom + r - k, right, bottom + r);
  HPDF_Page_LineTo(page_, right, top - r);
  HPDF_Page_CurveTo(page_, right, top - r + k, right - r + k, top, right - r, top);
  HPDF_Page_LineTo(page_, left + r, top);
  HPDF_Page_CurveTo(page_, left + r - k, top, left, top - r + k, left, top - r);
  HPDF_Page_LineTo(page_, left, bottom + r);
  HPDF_Page_CurveTo(page_, left, bottom + r - k, left + r - k, bottom, left + r, bottom);
  HPDF_Page_ClosePath(page_);
}

}  // namespace corvane::pdf
