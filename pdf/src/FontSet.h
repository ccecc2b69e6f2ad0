#pragma once
// The document's three standard fonts in WinAnsi encoding, with their metrics kept at hand so
// that measuring a text never calls into the library.

#include <hpdf.h>

#include <QByteArray>

#include <array>

#include "pdf/TextStyle.h"

namespace corvane::pdf {

class FontSet {
 public:
  // Throws PdfError when a font cannot be loaded.
  explicit FontSet(HPDF_Doc document);

  HPDF_Font font(FontStyle style) const { return face(style).font; }
  double width(const QByteArray& encoded, const TextStyle& style) const;
  // How far one encoded character moves the pen.
  double advance(char byte, const TextStyle& style) const {
    return face(style.font).widths[static_cast<unsigned char>(byte)] * style.size;
  }
  // From the top of a line to its baseline, and the whole line.
  double ascent(const TextStyle& style) const { return face(style.font).ascent * style.size; }
  double lineHeight(const TextStyle& style) const;

 private:
  struct Face {
    HPDF_Font font = nullptr;
    std::array<double, 256> widths{};  // per byte, in ems
    double ascent = 0;                 // in ems
    double descent = 0;                // in ems, negative
  };

  const Face& face(FontStyle style) const { return faces_[static_cast<int>(style)]; }
  static Face loadFace(HPDF_Doc document, const char* name);

  std::array<Face, 3> faces_;
};

}  // namespace corvane::pdf
