#pragma once
// Print and print preview of a document: the system's print dialog receives a named job and
// asks a layout callback for the document's pages, again whenever the user changes printer or
// paper. The caller learns nothing of whether the user printed.
//
// Contract:
// - print is called on the UI thread; the layout callback is called on the UI thread, any
//   number of times while the dialog is open, never after the returned future has finished.
// - The future finishes when the dialog has closed, printed or cancelled alike. It fails with a
//   CloudError when no dialog can be shown or when the callback answers no page, and with the
//   callback's own error when it throws.
// - The page format the dialog names is a request the callback may ignore: the pages of the
//   answered document are printed as they are, each scaled to fit its sheet.

#include <QFuture>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QPainter;

namespace corvane::platform {

// The paper the dialog currently offers, in PDF points (1/72 inch).
struct PrintPageFormat {
  QSizeF paperSize;
  double marginPoints = 0;
};

// A document laid out once, whose pages can be drawn on any painter: the preview, a printer, a
// file. Called on the UI thread only.
class PrintableDocument {
 public:
  virtual ~PrintableDocument() = default;

  virtual int pageCount() const = 0;
  // A page's size (0 for the first) in points.
  virtual QSizeF pageSize(int page) const = 0;
  // Draws a page on a painter whose unit is one point from the page's top-left corner.
  virtual void paintPage(int page, QPainter& painter) const = 0;
};

using PrintLayoutCallback =
    std::function<std::shared_ptr<const PrintableDocument>(const PrintPageFormat& format)>;

class Printing {
 public:
  virtual ~Printing() = default;

  // Opens the print preview for a job named `jobName` (the printer's document name).
  virtual QFuture<void> print(const QString& jobName, PrintLayoutCallback layout) = 0;
};

}  // namespace corvane::platform
