/*
 * An element that takes no room and draws nothing.
 */
#include "pdf/FreeSpace.h"

namespace corvane::pdf {

QSizeF FreeSpace::measure(const FontSet&, double) const { return QSizeF(0, 0); }

void FreeSpace::draw(Canvas&, const QRectF&) const {}

}  // namespace corvane::pdf
