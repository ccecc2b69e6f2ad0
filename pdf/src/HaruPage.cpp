/*
 * Replays a recorded page into a libharu page. Each step is drawn in the recorded order, and each
 * y is flipped from the recording's top-down coordinates into the PDF's bottom-up ones with pdfY.
 * Text is placed at its baseline, found as top plus the font's ascent. Shapes are traced once for
 * the fill and once more, inset, for the border.
 */
#include "HaruPage.h"

#include <algorithm>

namespace corvane::pdf {

namespace {
// How far along a quarter circle's tangents a cubic Bézier puts its control points.
constexpr double kCircleHandle = 0.5522847498;
}  // namespace

HaruPage::HaruPage(HPDF_Page page, const FontSet& fonts, double pageHeight)
    : page_(page), fonts_(&fonts), pageHeight_(pageHeight) {}

// std::visit picks the private overload that matches the step's type.
void HaruPage::draw(const PageDrawing& drawing) {
  for (const PageDrawing::Step& step : drawing.steps) {
    std::visit([this](const auto& one) { draw(one); }, step);
  }
}

void HaruPage::draw(const PageDrawing::TextLine& text) {
  const TextStyle& style = text.style;
  HPDF_Page_SetRGBFill(page_, style.color.red(), style.color.green(), style.color.blue());
  HPDF_Page_BeginText(page_);
  HPDF_Page_SetFontAndSize(page_, fonts_->font(style.font), style.size);
  // The PDF places text by its baseline, so the line's top is moved down by the ascent before
  // flipping.
  HPDF_Page_TextOut(page_, text.topLeft.x(), pdfY(text.topLeft.y() + fonts_->ascent(style)),
                    text.encoded.constData());
  HPDF_Page_EndText(page_);
}

void HaruPage::draw(const PageDrawing::Stroke& stroke) {
  const Color& color = stroke.color;
  HPDF_Page_SetRGBStroke(page_, color.red(), color.green(), color.blue());
  HPDF_Page_SetLineWidth(page_, stroke.width);
  HPDF_Page_MoveTo(page_, stroke.from.x(), pdfY(stroke.from.y()));
  HPDF_Page_LineTo(page_, stroke.to.x(), pdfY(stroke.to.y()));
  HPDF_Page_Stroke(page_);
}

void HaruPage::draw(const PageDrawing::Shape& shape) {
  // The fill is painted first, so the border is stroked over its edge.
  if (shape.fill) {
    HPDF_Page_SetRGBFill(page_, shape.fill->red(), shape.fill->green(), shape.fill->blue());
    tracePath(shape.rect, shape.radius);
    HPDF_Page_Fill(page_);
  }
  if (shape.border && shape.borderWidth > 0) {
    const Color& border = *shape.border;
    HPDF_Page_SetRGBStroke(page_, border.red(), border.green(), border.blue());
    HPDF_Page_SetLineWidth(page_, shape.borderWidth);
    // A stroke is centred on its path, so the path is inset by half the width to keep the whole
    // border inside the rectangle; the radius shrinks by the same half and never goes below 0.
    const double half = shape.borderWidth / 2;
    tracePath(shape.rect.adjusted(half, half, -half, -half), std::max(0.0, shape.radius - half));
    HPDF_Page_Stroke(page_);
  }
}

void HaruPage::tracePath(const QRectF& rect, double radius) {
  // The radius is clamped to half the shorter side: a 100 by 40 rectangle with radius 30 is traced
  // with r = 20.
  const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
  const double left = rect.left();
  const double right = rect.right();
  // After flipping, top is greater than bottom.
  const double top = pdfY(rect.top());
  const double bottom = pdfY(rect.bottom());
  if (r <= 0) {
    // HPDF_Page_Rectangle takes the lower-left corner, which after the flip is (left, bottom).
    HPDF_Page_Rectangle(page_, left, bottom, rect.width(), rect.height());
    return;
  }
  // k is how far each corner's control points sit from the points where the arc meets the straight
  // edges.
  const double k = r * kCircleHandle;
  // The path starts just right of the bottom-left corner and runs round the corners
  // counterclockwise on the page: bottom edge, right, top, left.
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
