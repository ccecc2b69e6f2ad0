#pragma once
// The faces a painter draws the standard fonts with. The PDF names Helvetica without embedding
// it, so a viewer draws it with the face the system gives for that name (Arial on Windows, a
// Helvetica clone or the default sans-serif face on Linux); the painter asks the system the
// same way. The pen still moves by Helvetica's own widths, so a line takes the very place it
// takes in the file, and a face wider than Helvetica is narrowed to keep its letters apart.
// Needs a QGuiApplication; UI thread.

#include <QRawFont>

#include <array>

#include "FontSet.h"
#include "pdf/TextStyle.h"

namespace corvane::pdf {

class PainterFonts {
 public:
  explicit PainterFonts(const FontSet& metrics);

  struct Face {
    QRawFont font;
    double narrowing = 1;  // horizontal scale of the glyphs, at most 1
  };

  const Face& face(FontStyle style) const { return faces_[static_cast<int>(style)]; }

 private:
  static Face systemFace(const FontSet& metrics, FontStyle style);

  std::array<Face, 3> faces_;
};

}  // namespace corvane::pdf
