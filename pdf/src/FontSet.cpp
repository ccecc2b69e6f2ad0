/*
 * Loads the three standard fonts and copies their metrics into per-face tables, so later measuring
 * is plain arithmetic. Font units are thousandths of an em, so a width of 500 units becomes 0.5 em
 * and moves the pen 5 points at size 10.
 */
#include "FontSet.h"

#include "pdf/PdfError.h"

namespace corvane::pdf {

namespace {
constexpr double kFontUnitsPerEm = 1000.0;
}

// The faces are loaded in the order that face() indexes them by FontStyle; a font that is missing
// throws PdfError.
FontSet::FontSet(HPDF_Doc document)
    : faces_{loadFace(document, "Helvetica"), loadFace(document, "Helvetica-Bold"),
             loadFace(document, "Helvetica-Oblique")} {}

FontSet::Face FontSet::loadFace(HPDF_Doc document, const char* name) {
  Face face;
  face.font = HPDF_GetFont(document, name, "WinAnsiEncoding");
  if (!face.font) {
    throw PdfError(QStringLiteral("La police %1 est indisponible.").arg(QLatin1String(name)));
  }
  // Byte 0 is never measured and keeps the zero it was initialised with.
  for (int byte = 1; byte < 256; ++byte) {
    const HPDF_BYTE one = static_cast<HPDF_BYTE>(byte);
    face.widths[byte] = HPDF_Font_TextWidth(face.font, &one, 1).width / kFontUnitsPerEm;
  }
  face.ascent = HPDF_Font_GetAscent(face.font) / kFontUnitsPerEm;
  face.descent = HPDF_Font_GetDescent(face.font) / kFontUnitsPerEm;
  return face;
}

double FontSet::width(const QByteArray& encoded, const TextStyle& style) const {
  double width = 0;
  // The sum of per-byte advances, so kerning is never applied.
  for (const char byte : encoded) width += advance(byte, style);
  return width;
}

double FontSet::lineHeight(const TextStyle& style) const {
  const Face& used = face(style.font);
  // Descent is negative, so its distance below the baseline is added: ascent 0.7 and descent -0.2
  // at size 10 give 9 points.
  return (used.ascent - used.descent) * style.size;
}

}  // namespace corvane::pdf
