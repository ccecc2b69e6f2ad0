#include "PainterFonts.h"

#include <QFont>

namespace corvane::pdf {

namespace {

// Widths are compared on a lower-case m, as the widest common letter shows a face's width best.
constexpr char16_t kMeasuredLetter = u'm';
constexpr double kMeasuringPixels = 1000;

QFont helvetica(FontStyle style) {
  QFont font(QStringLiteral("Helvetica"));
  font.setStyleHint(QFont::SansSerif);
  font.setKerning(false);
  // PDF viewers draw the standard fonts unhinted; a hinted face would snap letters to the
  // device's pixels and move them away from the PDF's places.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setBold(style == FontStyle::Bold);
  if (style == FontStyle::Oblique) font.setStyle(QFont::StyleOblique);
  return font;
}

double letterWidthInEms(QRawFont font) {
  font.setPixelSize(kMeasuringPixels);
  const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(kMeasuredLetter)));
  if (glyphs.isEmpty()) return 0;
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
  return advances.value(0).x() / kMeasuringPixels;
}

}  // namespace

PainterFonts::PainterFonts(const FontSet& metrics)
    : faces_{systemFace(metrics, FontStyle::Regular), systemFace(metrics, FontStyle::Bold),
             systemFace(metrics, FontStyle::Oblique)} {}

PainterFonts::Face PainterFonts::systemFace(const FontSet& metrics, FontStyle style) {
  Face face;
  face.font = QRawFont::fromFont(helvetica(style));
  const double drawn = letterWidthInEms(face.font);
  const double wanted = metrics.advance(static_cast<char>(kMeasuredLetter), TextStyle{style, 1});
  if (drawn > wanted && wanted > 0) face.narrowing = wanted / drawn;
  return face;
}

}  // namespace corvane::pdf
