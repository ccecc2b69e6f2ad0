#include "PdfPagePainter.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>

#include "platform/CloudError.h"

namespace corvane::platform::local {

namespace {

// Pages are drawn as images; 300 dpi keeps text sharp on paper without the hundreds of
// megabytes a page would take at a printer's full resolution.
constexpr double kRenderDotsPerInch = 300.0;
constexpr double kPointsPerInch = 72.0;

QRectF fittedRect(const QSizeF& page, const QRectF& sheet) {
  const QSizeF size = page.scaled(sheet.size(), Qt::KeepAspectRatio);
  return QRectF(sheet.x() + (sheet.width() - size.width()) / 2,
                sheet.y() + (sheet.height() - size.height()) / 2, size.width(), size.height());
}

QImage renderedPage(QPdfDocument& document, int page) {
  const QSizeF points = document.pagePointSize(page);
  const QSize pixels = (points * (kRenderDotsPerInch / kPointsPerInch)).toSize();
  QImage image = document.render(page, pixels);
  if (image.isNull()) {
    throw CloudError(codes::kInternal,
                     QStringLiteral("La page %1 du PDF n'a pas pu être dessinée.").arg(page + 1));
  }
  return image;
}

}  // namespace

void PdfPagePainter::paint(const QByteArray& pdf, QPrinter& printer) {
  QByteArray bytes = pdf;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0) {
    throw CloudError(codes::kInvalidArgument,
                     QStringLiteral("Le document à imprimer n'est pas un PDF lisible."));
  }
  QPainter painter(&printer);
  if (!painter.isActive()) {
    throw CloudError(codes::kUnavailable, QStringLiteral("L'imprimante n'est pas disponible."));
  }
  // The printer is set to full page: the painter's origin is the sheet's corner.
  const QRectF sheet(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
  for (int page = 0; page < document.pageCount(); ++page) {
    if (page > 0) printer.newPage();
    const QImage image = renderedPage(document, page);
    painter.fillRect(sheet, Qt::white);
    painter.drawImage(fittedRect(document.pagePointSize(page), sheet), image);
  }
}

}  // namespace corvane::platform::local
