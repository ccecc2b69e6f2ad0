/*
 * Lays the gallery's tiles out in a grid whose shape depends only on the width it is given. The
 * column count, the tile width and the tile height are all derived from that width by static
 * helpers. heightForWidth reports the total height so the enclosing layout can size the grid, and
 * resizeEvent places every tile at its row and column. Tiles are placed in the order addTile
 * received them.
 */
#include "desktop_comptabilite/JustificatifsGrid.h"

#include <QResizeEvent>

#include <algorithm>

namespace corvane::app {

namespace {
constexpr double kAspectRatio = 0.85;
}

JustificatifsGrid::JustificatifsGrid(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int JustificatifsGrid::columnCount(int width) {
  const int step = kMaxTileWidth + kGap;
  // Ceiling division by one tile plus one gap. For example, width 650 with step 216 gives
  // (650+215)/216 = 4 columns. A negative width counts as 0, which still gives one column.
  return std::max(1, (std::max(0, width) + step - 1) / step);
}

int JustificatifsGrid::tileWidth(int width) {
  const int columns = columnCount(width);
  // The columns share what the gaps leave: width 650 with 4 columns gives (650-48)/4 = 150.
  return std::max(0, (width - (columns - 1) * kGap) / columns);
}

// The height follows from the width and the aspect ratio: 150 / 0.85 = 176.47, which rounds to
// 176.
int JustificatifsGrid::tileHeight(int width) { return qRound(tileWidth(width) / kAspectRatio); }

void JustificatifsGrid::addTile(QWidget* tile) {
  tile->setParent(this);
  _tiles.append(tile);
  tile->show();
  updateGeometry();
}

int JustificatifsGrid::heightForWidth(int width) const {
  // Without tiles the grid asks for no height, so an empty grid takes no room.
  if (_tiles.isEmpty()) return 0;
  const int columns = columnCount(width);
  // Rows are rounded up: 5 tiles in 4 columns make 2 rows, which at width 650 need 2*176 + 16 =
  // 368 pixels.
  const int rows = (int(_tiles.size()) + columns - 1) / columns;
  return rows * tileHeight(width) + (rows - 1) * kGap;
}

QSize JustificatifsGrid::sizeHint() const {
  // The preferred width fits three full tiles and two gaps: 3*200 + 2*16 = 632.
  const int width = kMaxTileWidth * 3 + kGap * 2;
  return {width, heightForWidth(width)};
}

void JustificatifsGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int width = event->size().width();
  const int columns = columnCount(width);
  const int tileW = tileWidth(width);
  const int tileH = tileHeight(width);
  for (int index = 0; index < _tiles.size(); ++index) {
    const int row = index / columns;
    const int column = index % columns;
    // Tiles fill each row from left to right before the next row starts.
    _tiles.at(index)->setGeometry(column * (tileW + kGap), row * (tileH + kGap), tileW, tileH);
  }
}

}  // namespace corvane::app
