/*
 * Paints BoxDecoration values into a bare image and reads single pixels to pin down the fill, a
 * border drawn inside the box edge, rounded corners left empty, a gradient that takes the place of
 * the plain colour, and a default border width that draws nothing.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/BoxDecoration.h"

using corvane::ui::BoxDecoration;
using corvane::ui::LinearGradient;

namespace {

// Starts from a fully transparent ARGB image, so any pixel the decoration leaves alone reads alpha
// 0, which the corner check relies on; the painted rect is the whole image, 100 × 60 by default.
QImage paint(const BoxDecoration& decoration, QSize size = {100, 60}) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  decoration.paint(painter, QRectF(QPointF(0, 0), size));
  return image;
}

}  // namespace

TEST(BoxDecoration, FillsInsideBorderAndLeavesRoundedCornersEmpty) {
  BoxDecoration decoration;
  decoration.color = QColor(0, 0, 255);
  decoration.borderColor = QColor(255, 0, 0);
  decoration.borderWidth = 2;
  decoration.borderRadius = 16;
  const QImage image = paint(decoration);
  EXPECT_EQ(image.pixelColor(50, 30), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(50, 0), QColor(255, 0, 0));  // the border lies inside the box
  EXPECT_EQ(image.pixelColor(50, 59), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);  // cut off by the corner radius
}

TEST(BoxDecoration, GradientReplacesFillFromBeginToEnd) {
  BoxDecoration decoration;
  decoration.color = Qt::green;
  // The stops run from black at 0 to white at 1, and the {0,0} to {1,1} ends are expected to reach
  // opposite corners, so the centre of a 100 × 100 box lands near halfway grey, red about 128.
  decoration.gradient = LinearGradient{{0, 0}, {1, 1}, {{0.0, Qt::black}, {1.0, Qt::white}}};
  const QImage image = paint(decoration, {100, 100});
  EXPECT_LT(image.pixelColor(1, 1).lightness(), 10);
  EXPECT_GT(image.pixelColor(98, 98).lightness(), 245);
  const QColor middle = image.pixelColor(50, 50);
  EXPECT_NEAR(middle.red(), 128, 4);
  EXPECT_EQ(middle.red(), middle.green());  // no green fill under the gradient
}

TEST(BoxDecoration, NoBorderWidthDrawsNoBorder) {
  BoxDecoration decoration;
  decoration.color = QColor(10, 20, 30);
  decoration.borderColor = Qt::red;
  const QImage image = paint(decoration);
  // Only borderWidth is left at its default, and the top edge still shows the fill, so that
  // default draws no border even with a border colour set.
  EXPECT_EQ(image.pixelColor(50, 0), QColor(10, 20, 30));
}
