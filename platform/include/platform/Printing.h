#pragma once
// Print and print preview of a PDF document: the system's print dialog receives a named job and
// asks a layout callback for the document's bytes, again whenever the user changes printer or
// paper. The caller learns nothing of whether the user printed.
//
// Contract:
// - printPdf is called on the UI thread; the layout callback is called on the UI thread, any
//   number of times while the dialog is open, never after the returned future has finished.
// - The future finishes when the dialog has closed, printed or cancelled alike. It fails with a
//   CloudError when no dialog can be shown or when the bytes the callback answers are no PDF.
// - The page format the dialog names is a request the callback may ignore: the pages of the
//   answered document are printed as they are, scaled to the paper.

#include <QByteArray>
#include <QFuture>
#include <QSizeF>
#include <QString>

#include <functional>

namespace corvane::platform {

// The paper the dialog currently offers, in PDF points (1/72 inch).
struct PrintPageFormat {
  QSizeF paperSize;
  double marginPoints = 0;
};

using PdfLayoutCallback = std::function<QByteArray(const PrintPageFormat& format)>;

class Printing {
 public:
  virtual ~Printing() = default;

  // Opens the print preview for a job named `jobName` (the printer's document name).
  virtual QFuture<void> printPdf(const QString& jobName, PdfLayoutCallback layout) = 0;
};

}  // namespace corvane::platform
