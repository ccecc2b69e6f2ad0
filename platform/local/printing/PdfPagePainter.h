#pragma once
// Draws the pages of a PDF onto a printer, one paper sheet per page, each page scaled to fit the
// sheet and centred on it.

#include <QByteArray>

class QPrinter;

namespace corvane::platform::local {

class PdfPagePainter {
 public:
  // Throws CloudError ("invalid-argument") when the bytes are no readable PDF, before drawing.
  static void paint(const QByteArray& pdf, QPrinter& printer);
};

}  // namespace corvane::platform::local
