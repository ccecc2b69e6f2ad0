/*
 * Adapts an owned pdf::Document to the print facility's interface by forwarding page count, page
 * size and page painting to it unchanged.
 */
#include "services/pdf_service/PrintablePdf.h"

namespace corvane::app {

PrintablePdf::PrintablePdf(std::unique_ptr<pdf::Document> document)
    : document_(std::move(document)) {}

int PrintablePdf::pageCount() const { return document_->pageCount(); }

QSizeF PrintablePdf::pageSize(int page) const { return document_->pageSize(page); }

void PrintablePdf::paintPage(int page, QPainter& painter) const {
  document_->paintPage(page, painter);
}

}  // namespace corvane::app
