#pragma once
// A PDF document in the making: single pages and flowing sections, in the standard fonts
// Helvetica, Helvetica-Bold and Helvetica-Oblique (WinAnsi, not embedded). Elements are laid out
// and drawn when they are added; the document carries no information of its own (no title,
// author or dates). Each page is laid out once and kept, so that a painter (a print preview, a
// printer, an image) draws the very pages the file holds. Not thread-safe; one thread at a time.

#include <QByteArray>
#include <QSizeF>

#include <memory>

#include "pdf/Element.h"
#include "pdf/PageFormat.h"

class QPainter;

namespace corvane::pdf {

class Document {
 public:
  // Throws PdfError when the library cannot start a document.
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // One page whose content fills the area inside the margins (free space included).
  void addPage(const PageFormat& format, const ElementPtr& content);
  // The blocks from the top of a new page down, onto further pages as each fills; a block
  // moves whole to the next page unless it breaks into pieces (a table's rows).
  void addFlow(const PageFormat& format, const Elements& blocks);

  int pageCount() const;
  // The size of a page (0 for the first) in points. Throws std::out_of_range.
  QSizeF pageSize(int page) const;
  // Draws a page as the file shows it, on a painter whose unit is one point from the page's
  // top-left corner. Needs a QGuiApplication (the system's faces for the fonts). Throws
  // std::out_of_range.
  void paintPage(int page, QPainter& painter) const;
  // The whole file; the same bytes every time. Throws PdfError.
  QByteArray toBytes() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace corvane::pdf
