/*
 * Shows GlassPanel widgets on a white window and reads back the grabbed window to check that the
 * decoration's shadow falls outside the panel, keeps pace with moves, hides and layouts, and goes
 * when the panel is deleted. It also checks that children are clipped to the rounded shape only
 * after setClipsChildren(true), and that the panel matches, within 2 per channel, what the
 * decoration itself paints onto white.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "UiDriver.h"
#include "ui/GlassPanel.h"

using corvane::test::UiDriver;
using corvane::ui::BoxDecoration;
using corvane::ui::BoxShadow;
using corvane::ui::GlassPanel;

namespace {

// An opaque white box whose black shadow is offset 8 pixels down, so more of it shows below the
// panel than above.
BoxDecoration shadowed() {
  BoxDecoration decoration;
  decoration.color = QColor(255, 255, 255);
  decoration.borderRadius = 16;
  decoration.boxShadow = {BoxShadow{QColor(0, 0, 0, 255), QPointF(0, 8), 12, 0}};
  return decoration;
}

// A 300 × 300 white window with the panel at 100,100 sized 100 × 100, so it covers 100 to 199 on
// both axes.
struct Scene {
  QWidget window;
  GlassPanel* panel = nullptr;

  explicit Scene(const BoxDecoration& decoration) {
    window.resize(300, 300);
    window.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    panel = new GlassPanel(decoration, &window);
    panel->setGeometry(100, 100, 100, 100);
    window.show();
    UiDriver::waitUntil([&] { return window.isVisible(); });
  }

  QImage image() { return window.grab().toImage(); }
};

}  // namespace

TEST(GlassPanel, ShadowFallsOutsideThePanelBelowMoreThanAbove) {
  Scene scene(shadowed());
  const QImage image = scene.image();
  // y = 206 is 7 pixels below the panel's last row and y = 96 is 4 above its first; with the
  // shadow shifted 8 down, the lower sample must be the darker one.
  const int below = image.pixelColor(150, 206).lightness();
  const int above = image.pixelColor(150, 96).lightness();
  EXPECT_LT(below, 200);  // dark shadow just under the panel
  EXPECT_LT(below, above);
  EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));    // far away: untouched
  EXPECT_EQ(image.pixelColor(150, 150), QColor(Qt::white));  // the panel's own fill on top
}

TEST(GlassPanel, ShadowFollowsThePanelWhenItMovesAndHides) {
  Scene scene(shadowed());
  scene.panel->move(20, 20);
  QImage image = scene.image();
  // After move(20, 20) the panel spans 20 to 119, so the sample under it moves to (70, 126) and
  // the old spot must be white again.
  EXPECT_LT(image.pixelColor(70, 126).lightness(), 200);
  EXPECT_EQ(image.pixelColor(150, 206), QColor(Qt::white));
  scene.panel->hide();
  image = scene.image();
  EXPECT_EQ(image.pixelColor(70, 126), QColor(Qt::white));
}

TEST(GlassPanel, ClipsChildrenToTheRoundedShapeOnlyWhenAsked) {
  BoxDecoration decoration;
  decoration.color = Qt::white;
  decoration.borderRadius = 30;
  Scene scene(decoration);
  auto* child = new QWidget(scene.panel);
  child->setAutoFillBackground(true);
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::red);
  child->setPalette(palette);
  child->setGeometry(0, 0, 100, 100);
  child->show();
  // (101, 101) is panel-local (1, 1), inside the 30-pixel corner: unclipped, the red child covers
  // it; clipped, the white window shows through while the centre stays red.
  EXPECT_EQ(scene.image().pixelColor(101, 101), QColor(Qt::red));
  scene.panel->setClipsChildren(true);
  EXPECT_EQ(scene.image().pixelColor(101, 101), QColor(Qt::white));
  EXPECT_EQ(scene.image().pixelColor(150, 150), QColor(Qt::red));
}

TEST(GlassPanel, ShadowSurvivesThePanelBeingPutInALayoutLater) {
  QWidget window;
  window.resize(300, 300);
  auto* layout = new QVBoxLayout(&window);
  // Margins of 60 put the panel at 60 to 239, so y = 246 is just under it and y = 20 well above
  // it.
  layout->setContentsMargins(60, 60, 60, 60);
  auto* panel = new GlassPanel(shadowed());
  layout->addWidget(panel);
  window.show();
  UiDriver::waitUntil([&] { return panel->isVisible(); });
  const QImage image = window.grab().toImage();
  EXPECT_LT(image.pixelColor(150, 246).lightness(), image.pixelColor(150, 20).lightness());
  delete panel;  // deleting the panel first takes its shadow with it
  // No child widget may remain in the window, so whatever drew the shadow must be gone along with
  // the panel.
  EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
}

TEST(GlassPanel, DrawsWhatItsDecorationPaintsAndFollowsAChange) {
  BoxDecoration bordered;
  bordered.color = QColor(255, 0, 0, 128);
  bordered.borderColor = QColor(0, 0, 255);
  bordered.borderWidth = 1.5;
  bordered.borderRadius = 20;
  BoxDecoration plain;
  plain.color = QColor(0, 160, 0);
  plain.borderRadius = 8;
  Scene scene(bordered);
  for (const BoxDecoration& decoration : {bordered, plain}) {
    scene.panel->setDecoration(decoration);
    // The reference is drawn over white in the premultiplied format, as the panel appears on the
    // white window, then compared with the panel's area cut from the grab.
    QImage expected(100, 100, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
      QPainter painter(&expected);
      decoration.paint(painter, QRectF(0, 0, 100, 100));
    }
    const QImage drawn = scene.image().copy(100, 100, 100, 100);
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        const QColor want = expected.pixelColor(x, y);
        const QColor got = drawn.pixelColor(x, y);
        // Alpha is ignored and each channel may differ by 2 to allow for rounding in blending; the
        // decoration's colour name labels a failure.
        if (qAbs(want.red() - got.red()) > 2 || qAbs(want.green() - got.green()) > 2 ||
            qAbs(want.blue() - got.blue()) > 2)
          ++differing;
      }
    }
    EXPECT_EQ(differing, 0) << decoration.color.name().toStdString();
  }
}
