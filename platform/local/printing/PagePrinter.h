#pragma once
// Draws the pages of a document onto a printer, one paper sheet per page, each page scaled to
// fit the sheet and centred on it. The pages stay vector drawings with real text, so printing
// to a file gives a PDF whose text can be searched and copied.

class QPrinter;

namespace corvane::platform {
class PrintableDocument;
}

namespace corvane::platform::local {

class PagePrinter {
 public:
  // Throws CloudError ("invalid-argument") when there is no document or it has no page, and
  // ("unavailable") when the printer cannot be drawn on, before drawing anything.
  static void print(const PrintableDocument* document, QPrinter& printer);
};

}  // namespace corvane::platform::local
