/*
 * Lays out a table whose column widths are shares of the available width by weight, and whose rows
 * are the pieces it can be split into. A row's height is its tallest cell, measured at its
 * column's inner width, plus the vertical padding. drawPieces draws a range of rows from the top
 * of its box: for each row first the row fill, then each cell inset by the padding. The grid goes
 * on last, sized to just the rows drawn.
 */
#include "pdf/Table.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "Canvas.h"

namespace corvane::pdf {

Table::Table(TableStyle style) : style_(std::move(style)) {}

// Each row has exactly one cell per column; pieceHeight and drawPieces index the cells by column
// and rely on this.
void Table::addRow(Elements cells, std::optional<Color> fill) {
  if (cells.size() != style_.columnWeights.size()) {
    throw std::invalid_argument("a table row needs one cell per column");
  }
  rows_.push_back(TableRow{std::move(cells), fill});
}

// Weights 1, 2 and 1 over 400 points give 100, 200 and 100; if the weights add up to 0 or less,
// every column gets 0.
std::vector<double> Table::columnWidths(double width) const {
  const double weights =
      std::accumulate(style_.columnWeights.begin(), style_.columnWeights.end(), 0.0);
  std::vector<double> widths;
  for (const double weight : style_.columnWeights) {
    widths.push_back(weights > 0 ? width * weight / weights : 0);
  }
  return widths;
}

// The piece is a row index; each cell is measured at its column width less the horizontal padding,
// with a floor of 0.
double Table::pieceHeight(const FontSet& fonts, int piece, double width) const {
  const std::vector<double> widths = columnWidths(width);
  const Insets& padding = style_.cellPadding;
  double content = 0;
  const Elements& cells = rows_[piece].cells;
  for (std::size_t column = 0; column < cells.size(); ++column) {
    const double inner = std::max(0.0, widths[column] - padding.horizontal());
    content = std::max(content, cells[column]->measure(fonts, inner).height());
  }
  return content + padding.vertical();
}

QSizeF Table::measure(const FontSet& fonts, double maxWidth) const {
  double height = 0;
  // The height is the sum of the row heights, and the table always claims the full width.
  for (int row = 0; row < rowCount(); ++row) height += pieceHeight(fonts, row, maxWidth);
  return QSizeF(maxWidth, height);
}

void Table::draw(Canvas& canvas, const QRectF& box) const {
  drawPieces(canvas, 0, rowCount(), box);
}

void Table::drawPieces(Canvas& canvas, int first, int last, const QRectF& box) const {
  const std::vector<double> widths = columnWidths(box.width());
  const Insets& padding = style_.cellPadding;
  std::vector<double> rowBottoms;
  double top = box.top();
  for (int row = first; row < last; ++row) {
    const double height = pieceHeight(canvas.fonts(), row, box.width());
    const QRectF band(box.left(), top, box.width(), height);
    // The fill covers the whole row band, padding included, and is painted before the cells so
    // their content sits on top.
    if (rows_[row].fill) canvas.rectangle(band, 0, rows_[row].fill, std::nullopt, 0);
    double left = box.left();
    for (std::size_t column = 0; column < widths.size(); ++column) {
      const QRectF cell(left, top, widths[column], height);
      rows_[row].cells[column]->draw(
          canvas, cell.adjusted(padding.left, padding.top, -padding.right, -padding.bottom));
      left += widths[column];
    }
    top += height;
    // Each row's bottom is kept so the grid can draw one horizontal line under each row.
    rowBottoms.push_back(top);
  }
  // The grid box is cut to the rows drawn, which can be shorter than the box the table was given.
  drawGrid(canvas, rowBottoms, QRectF(box.left(), box.top(), box.width(), top - box.top()));
}

void Table::drawGrid(Canvas& canvas, const std::vector<double>& rowBottoms,
                     const QRectF& box) const {
  // No grid when its width is 0 or less, or when the range drew no rows.
  if (style_.gridWidth <= 0 || box.height() <= 0) return;
  const Color grid = style_.gridColor;
  const double width = style_.gridWidth;
  canvas.line(box.topLeft(), box.topRight(), grid, width);
  for (const double bottom : rowBottoms) {
    canvas.line(QPointF(box.left(), bottom), QPointF(box.right(), bottom), grid, width);
  }
  double left = box.left();
  canvas.line(box.topLeft(), box.bottomLeft(), grid, width);
  // One vertical line at each column's right edge; the last one falls on the table's right edge
  // when the weights add up to more than 0.
  for (const double column : columnWidths(box.width())) {
    left += column;
    canvas.line(QPointF(left, box.top()), QPointF(left, box.bottom()), grid, width);
  }
}

}  // namespace corvane::pdf
