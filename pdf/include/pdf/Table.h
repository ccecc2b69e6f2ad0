#pragma once
// A grid across the whole width: columns sharing it by weight, every cell padded with its
// content at the top, one optional fill per row, and grid lines around and between the cells.
// A flowing page breaks a table between rows; the rows on the next page get their own frame.

#include <optional>

#include "pdf/Color.h"
#include "pdf/Element.h"
#include "pdf/Insets.h"

namespace corvane::pdf {

struct TableStyle {
  std::vector<double> columnWeights;  // e.g. {3, 3, 2}
  Color gridColor{0xFFE0E0E0};
  double gridWidth = 1;
  Insets cellPadding = Insets::all(8);
};

class Table : public Element {
 public:
  explicit Table(TableStyle style);

  // One element per column (alignment comes from the element, e.g. a right-aligned text).
  // Throws std::invalid_argument when the count differs from the number of columns.
  void addRow(Elements cells, std::optional<Color> fill = std::nullopt);
  int rowCount() const { return static_cast<int>(rows_.size()); }

  QSizeF measure(const FontSet& fonts, double maxWidth) const override;
  void draw(Canvas& canvas, const QRectF& box) const override;
  int pieceCount() const override { return rowCount(); }
  double pieceHeight(const FontSet& fonts, int piece, double width) const override;
  void drawPieces(Canvas& canvas, int first, int last, const QRectF& box) const override;

 private:
  struct TableRow {
    Elements cells;
    std::optional<Color> fill;
  };

  std::vector<double> columnWidths(double width) const;
  void drawGrid(Canvas& canvas, const std::vector<double>& rowBottoms, const QRectF& box) const;

  TableStyle style_;
  std::vector<TableRow> rows_;
};

}  // namespace corvane::pdf
