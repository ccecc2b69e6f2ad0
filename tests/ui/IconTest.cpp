/*
 * Draws Material Icons through Icon and IconLabel and counts pixels in the icon colour to check
 * glyph choice, size and colour, plus the label's size hint and accessible role. The Icon tests
 * are skipped when the icon font file cannot be registered.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontDatabase>
#include <QImage>

#include "ui/Icon.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"

using corvane::ui::Icon;
using corvane::ui::IconLabel;
using corvane::ui::MaterialIcons;

namespace {

constexpr auto kIconFont =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

struct IconFixture : testing::Test {
  void SetUp() override {
    // addApplicationFont returns -1 when the file cannot be loaded, and the fixture then skips
    // instead of failing.
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kIconFont));
    if (id < 0) GTEST_SKIP() << "the Material Icons font is not installed";
  }
};

// Counts mostly opaque pixels whose red and blue channels equal the colour's; green is not
// compared.
int inkPixels(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.alpha() > 128 && pixel.red() == colour.red() && pixel.blue() == colour.blue())
        ++count;
    }
  return count;
}

}  // namespace

TEST_F(IconFixture, LigatureNameDrawsTheSameGlyphAsItsCodePoint) {
  const QImage byCodePoint = Icon{MaterialIcons::lockOutline, 48, Qt::red}.pixmap().toImage();
  const QImage byName = Icon{"lock_outline", 48, Qt::red}.pixmap().toImage();
  EXPECT_GT(inkPixels(byCodePoint, Qt::red), 50);
  // Drawing by ligature name must give an image identical to drawing by code point.
  EXPECT_EQ(byName, byCodePoint);
}

TEST_F(IconFixture, DrawsInItsSizeAndColour) {
  const QPixmap pixmap = Icon{MaterialIcons::lock, 32, QColor(0, 245, 255)}.pixmap();
  EXPECT_EQ(pixmap.size(), QSize(32, 32));
  EXPECT_GT(inkPixels(pixmap.toImage(), QColor(0, 245, 255)), 30);
  // The outlined lock has a hollow body: far less ink than the filled one.
  EXPECT_LT(inkPixels(Icon{MaterialIcons::lockOutline, 32, Qt::red}.pixmap().toImage(), Qt::red),
            inkPixels(Icon{MaterialIcons::lock, 32, Qt::red}.pixmap().toImage(), Qt::red));
}

TEST(IconLabel, TakesItsIconSizeAndReadsAsANamedGraphic) {
  IconLabel label(Icon{MaterialIcons::apartment, 40, Qt::white});
  label.setAccessibleName("Appartement");
  // The size hint is exactly the icon size, with no margin added.
  EXPECT_EQ(label.sizeHint(), QSize(40, 40));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Graphic);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Appartement");
}
