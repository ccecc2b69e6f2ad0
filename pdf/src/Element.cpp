/*
 * Default for an element that is one unbreakable piece: the piece index and range are ignored, so
 * the whole element is measured or drawn.
 */
#include "pdf/Element.h"

namespace corvane::pdf {

double Element::pieceHeight(const FontSet& fonts, int, double width) const {
  return measure(fonts, width).height();
}

void Element::drawPieces(Canvas& canvas, int, int, const QRectF& box) const { draw(canvas, box); }

}  // namespace corvane::pdf
