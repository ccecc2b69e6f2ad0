#pragma once
// A failure of the PDF library while a document is built or saved.

#include <QString>

#include <stdexcept>

namespace corvane::pdf {

class PdfError : public std::runtime_error {
 public:
  explicit PdfError(const QString& message);
  // The library's error and detail codes, as it reports them.
  PdfError(unsigned long code, unsigned long detail);
};

}  // namespace corvane::pdf
