/*
 * Shows a print preview for a document that the caller lays out, and reports the dialog's end
 * through the returned future. print() puts the printer, the callback and a promise into a shared
 * PrintJob. Each paintRequested asks the callback for a document laid out for the printer's
 * current page format, then draws it with PagePrinter. The first failure is kept and stops later
 * repaints. When the dialog finishes, the future carries that failure or simply completes.
 */
#include "local/QtPrinting.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPromise>

#include <exception>
#include <memory>

#include "PagePrinter.h"
#include "platform/CloudError.h"

namespace corvane::platform::local {

namespace {

// A4 portrait with 20 mm margins on every side, until the user picks another layout in the
// preview.
QPageLayout defaultLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                     QPageLayout::Millimeter);
}

// Read anew at each paint, so the callback follows a page size or margin changed in the preview.
// The size and the left margin are given in points.
PrintPageFormat formatOf(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  return PrintPageFormat{layout.fullRect(QPageLayout::Point).size(),
                         layout.margins(QPageLayout::Point).left()};
}

// One open dialog: its printer, the caller's callback and the first failure, if any.
struct PrintJob {
  std::unique_ptr<QPrinter> printer;
  PrintLayoutCallback layout;
  QPromise<void> done;
  std::exception_ptr failure;
};

void paintJob(PrintJob& job, QPrintPreviewDialog* dialog) {
  if (job.failure) return;
  try {
    const std::shared_ptr<const PrintableDocument> document = job.layout(formatOf(*job.printer));
    PagePrinter::print(document.get(), *job.printer);
  } catch (...) {
    job.failure = std::current_exception();
    // The preview is still being drawn: close it once that has returned.
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
  }
}

}  // namespace

QFuture<void> QtPrinting::print(const QString& jobName, PrintLayoutCallback layout) {
  // A QPrintPreviewDialog needs a widget application. Under a plain QCoreApplication, the future
  // fails at once instead.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    return QtFuture::makeExceptionalFuture(
        CloudError(codes::kUnavailable, QStringLiteral("Aucune boîte d'impression disponible.")));
  }
  auto job = std::make_shared<PrintJob>();
  job->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  job->printer->setDocName(jobName);
  job->printer->setPageLayout(defaultLayout());
  // With full page on, the painter's origin is the sheet's corner, and the margins reach the
  // layout only through the format's left margin.
  job->printer->setFullPage(true);
  job->layout = std::move(layout);
  job->done.start();
  QFuture<void> finished = job->done.future();

  auto* dialog = new QPrintPreviewDialog(job->printer.get(), QApplication::activeWindow());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                   [job, dialog](QPrinter*) { paintJob(*job, dialog); });
  // Runs on accept and on reject, including the queued reject from paintJob. The future finishes
  // only here.
  QObject::connect(dialog, &QDialog::finished, dialog, [job] {
    if (job->failure) job->done.setException(job->failure);
    job->done.finish();
  });
  dialog->open();
  return finished;
}

}  // namespace corvane::platform::local
