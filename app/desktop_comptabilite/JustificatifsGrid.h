#pragma once
// The gallery's tiles laid out in full, row after row: as many columns as the width holds
// tiles of at most 200 with 16 between them (at least one), sharing the width equally, each
// tile 0.85 as wide as it is high. The grid takes the height its rows need and leaves the
// scrolling to the panel around it. GUI thread only.

#include <QList>
#include <QWidget>

namespace corvane::app {

class JustificatifsGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kGap = 16;
  static constexpr int kMaxTileWidth = 200;

  explicit JustificatifsGrid(QWidget* parent = nullptr);

  static int columnCount(int width);
  // Takes `tile`; tiles keep the order in which they were added.
  void addTile(QWidget* tile);
  const QList<QWidget*>& tiles() const { return _tiles; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  static int tileWidth(int width);
  static int tileHeight(int width);

  QList<QWidget*> _tiles;
};

}  // namespace corvane::app
