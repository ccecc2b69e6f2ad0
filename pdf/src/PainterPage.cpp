/*
 * Draws a recorded page with a QPainter in the page's top-down points, using the same geometry as
 * the PDF backend. Text takes Helvetica's advances from FontSet and glyphs from PainterFonts'
 * system faces. The painter state is saved around the whole page, so pens and render hints set
 * here do not reach the caller.
 */
#include "PainterPage.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

#include "pdf/WinAnsi.h"

namespace corvane::pdf {

namespace {

// The alpha byte is forced to opaque, so any alpha held in argb is ignored.
QColor qColor(const Color& color) { return QColor::fromRgb(color.argb | 0xFF000000u); }

// PDF strokes end flat and join mitred unless told otherwise.
QPen pdfPen(const Color& color, double width) {
  return QPen(qColor(color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QPainterPath shapePath(const QRectF& rect, double radius) {
  QPainterPath path;
  // The same clamp as the PDF backend, so corners round alike in both backends.
  const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
  if (r > 0) {
    path.addRoundedRect(rect, r, r);
  } else {
    path.addRect(rect);
  }
  return path;
}

}  // namespace

PainterPage::PainterPage(QPainter& painter, const FontSet& metrics, const PainterFonts& faces)
    : painter_(&painter), metrics_(&metrics), faces_(&faces) {}

// The pens set by the stroke and shape steps stay set until the restore at the end.
void PainterPage::draw(const PageDrawing& drawing) {
  painter_->save();
  painter_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  for (const PageDrawing::Step& step : drawing.steps) {
    std::visit([this](const auto& one) { draw(one); }, step);
  }
  painter_->restore();
}

void PainterPage::draw(const PageDrawing::TextLine& text) {
  const TextStyle& style = text.style;
  const PainterFonts::Face& face = faces_->face(style.font);
  QRawFont font = face.font;
  // Because the painter's unit is one point, a pixel size equal to the point size draws the glyphs
  // at the PDF's size.
  font.setPixelSize(style.size);
  // The glyphs are placed one by one where Helvetica's widths put them, in the narrowed frame.
  QList<QPointF> positions;
  double x = 0;
  for (const char byte : text.encoded) {
    // Positions are divided by the narrowing because the painter is scaled by it below: with
    // narrowing 0.9 and an x of 9, the glyph is placed at 10 and lands at 9 on the page.
    positions << QPointF(x / face.narrowing, 0);
    x += metrics_->advance(byte, style);
  }
  QGlyphRun run;
  run.setRawFont(font);
  // The positions hold one entry per byte, so the decoded text is expected to give one glyph per
  // byte.
  run.setGlyphIndexes(font.glyphIndexesForString(WinAnsi::decode(text.encoded)));
  run.setPositions(positions);
  painter_->save();
  // Glyph runs are placed by their baseline, so the line's top is moved down by Helvetica's
  // ascent.
  painter_->translate(text.topLeft.x(), text.topLeft.y() + metrics_->ascent(style));
  painter_->scale(face.narrowing, 1);
  painter_->setPen(qColor(style.color));
  painter_->drawGlyphRun(QPointF(0, 0), run);
  painter_->restore();
}

void PainterPage::draw(const PageDrawing::Stroke& stroke) {
  painter_->setPen(pdfPen(stroke.color, stroke.width));
  painter_->drawLine(stroke.from, stroke.to);
}

void PainterPage::draw(const PageDrawing::Shape& shape) {
  if (shape.fill) painter_->fillPath(shapePath(shape.rect, shape.radius), qColor(*shape.fill));
  if (shape.border && shape.borderWidth > 0) {
    // A stroke is centred on its path, so the path is inset by half the border width and the
    // border stays inside the rectangle, as it does in the PDF.
    const double half = shape.borderWidth / 2;
    painter_->strokePath(shapePath(shape.rect.adjusted(half, half, -half, -half),
                                   std::max(0.0, shape.radius - half)),
                         pdfPen(*shape.border, shape.borderWidth));
  }
}

}  // namespace corvane::pdf
