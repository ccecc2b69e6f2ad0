/*
 * Prints a document onto a QPrinter, one sheet per page, each page scaled to fit its sheet and
 * centred with its proportions kept. It throws CloudError before drawing anything when there are
 * no pages or the printer cannot be painted on.
 */
#include "PagePrinter.h"

#include <QPainter>
#include <QPrinter>

#include "platform/CloudError.h"
#include "platform/Printing.h"

namespace corvane::platform::local {

namespace {

QRectF fittedRect(const QSizeF& page, const QRectF& sheet) {
  // Example: a 595×842 page on a 1000×1000 sheet scales to about 707×1000 and starts about 147
  // units from the left edge.
  const QSizeF size = page.scaled(sheet.size(), Qt::KeepAspectRatio);
  return QRectF(sheet.x() + (sheet.width() - size.width()) / 2,
                sheet.y() + (sheet.height() - size.height()) / 2, size.width(), size.height());
}

void printPage(const PrintableDocument& document, int page, const QRectF& sheet,
               QPainter& painter) {
  const QSizeF points = document.pageSize(page);
  const QRectF place = fittedRect(points, sheet);
  // Saving and restoring gives each page an untouched transform, so one page's scale does not add
  // onto the next.
  painter.save();
  painter.translate(place.topLeft());
  painter.scale(place.width() / points.width(), place.height() / points.height());
  document.paintPage(page, painter);
  painter.restore();
}

}  // namespace

void PagePrinter::print(const PrintableDocument* document, QPrinter& printer) {
  if (!document || document->pageCount() == 0) {
    throw CloudError(codes::kInvalidArgument,
                     QStringLiteral("Le document à imprimer n'a aucune page."));
  }
  QPainter painter(&printer);
  if (!painter.isActive()) {
    throw CloudError(codes::kUnavailable, QStringLiteral("L'imprimante n'est pas disponible."));
  }
  // The printer is set to full page: the painter's origin is the sheet's corner.
  const QRectF sheet(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size());
  for (int page = 0; page < document->pageCount(); ++page) {
    // New pages come only between pages: calling it before the first would print a blank leading
    // sheet.
    if (page > 0) printer.newPage();
    printPage(*document, page, sheet, painter);
  }
}

}  // namespace corvane::platform::local
