/*
 * An empty element of fixed height and zero width that draws nothing.
 */
#include "pdf/Spacer.h"

namespace corvane::pdf {

Spacer::Spacer(double height) : height_(height) {}

QSizeF Spacer::measure(const FontSet&, double) const { return QSizeF(0, height_); }

void Spacer::draw(Canvas&, const QRectF&) const {}

}  // namespace corvane::pdf
