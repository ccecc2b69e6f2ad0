#pragma once
// A PDF document as the print dialog receives it: the pages its file holds, drawn on whatever
// the dialog paints (the preview, a printer, a file). UI thread only.

#include <memory>

#include "pdf/Document.h"
#include "platform/Printing.h"

namespace corvane::app {

class PrintablePdf : public platform::PrintableDocument {
 public:
  explicit PrintablePdf(std::unique_ptr<pdf::Document> document);

  const pdf::Document& document() const { return *document_; }

  int pageCount() const override;
  QSizeF pageSize(int page) const override;
  void paintPage(int page, QPainter& painter) const override;

 private:
  std::unique_ptr<pdf::Document> document_;
};

}  // namespace corvane::app
