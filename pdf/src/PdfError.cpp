/*
 * Exceptions for the PDF code, carrying their message as UTF-8 text in std::runtime_error.
 */
#include "pdf/PdfError.h"

namespace corvane::pdf {

PdfError::PdfError(const QString& message) : std::runtime_error(message.toStdString()) {}

// The library's error code is shown as at least four hex digits, so 4101 becomes 0x1005; the
// detail is shown in decimal.
PdfError::PdfError(unsigned long code, unsigned long detail)
    : PdfError(QStringLiteral("La bibliothèque PDF a échoué (erreur 0x%1, détail %2).")
                   .arg(code, 4, 16, QLatin1Char('0'))
                   .arg(detail)) {}

}  // namespace corvane::pdf
