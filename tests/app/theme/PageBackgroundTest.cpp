/*
 * Renders a PageBackground to an image and checks its corner and centre pixels against the three
 * gradient colours, allowing 2 per channel where the colour is interpolated.
 */
#include <gtest/gtest.h>

#include "theme/PageBackground.h"

using corvane::app::PageBackground;

TEST(PageBackground, PaintsTheGradientFromTopLeftToBottomRight) {
  PageBackground background;
  background.resize(400, 400);
  const QImage image = background.grab().toImage();
  EXPECT_EQ(image.pixelColor(0, 0).rgb(), QColor::fromRgba(0xFF0A0A1A).rgb());
  EXPECT_EQ(image.pixelColor(399, 399).rgb(), QColor::fromRgba(0xFF16213E).rgb());
  // The centre of a 400 by 400 square lies on the 0.5 stop, so it should match the middle colour
  // up to rounding.
  const QColor middle = image.pixelColor(200, 200);
  const QColor expected = QColor::fromRgba(0xFF1A0A2E);
  EXPECT_NEAR(middle.red(), expected.red(), 2);
  EXPECT_NEAR(middle.green(), expected.green(), 2);
  EXPECT_NEAR(middle.blue(), expected.blue(), 2);
  // Along the other diagonal the colour stays the middle one.
  EXPECT_NEAR(image.pixelColor(399, 0).blue(), expected.blue(), 2);
}
