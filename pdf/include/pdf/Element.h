#pragma once
// A block of the page layout. Elements are built once and never change, so one element may be
// measured and drawn any number of times, and shared.
//
// Coordinates run from the page's top-left corner, y downwards, in points.

#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

namespace corvane::pdf {

class Canvas;
class FontSet;

class Element {
 public:
  virtual ~Element() = default;

  // The size the element takes when it may be at most `maxWidth` wide.
  virtual QSizeF measure(const FontSet& fonts, double maxWidth) const = 0;
  // Draws the element inside `box`, which is at least as large as what it measured.
  virtual void draw(Canvas& canvas, const QRectF& box) const = 0;

  // Whether the element takes the height left over in a column of fixed height.
  virtual bool fillsFreeSpace() const { return false; }

  // A flowing page breaks an element only between its pieces (a table between its rows);
  // most elements are a single piece.
  virtual int pieceCount() const { return 1; }
  virtual double pieceHeight(const FontSet& fonts, int piece, double width) const;
  // Draws the pieces [first, last) inside `box`.
  virtual void drawPieces(Canvas& canvas, int first, int last, const QRectF& box) const;
};

using ElementPtr = std::shared_ptr<const Element>;
using Elements = std::vector<ElementPtr>;

}  // namespace corvane::pdf
