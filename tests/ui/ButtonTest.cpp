/*
 * Drives a Button inside a shown window and checks what it paints, its clicked signal, the busy
 * state that swaps the label for a ProgressCircle and blocks clicks, its accessible role and name,
 * and the elevation shadow. Each test builds on the same fixture, whose style gives background,
 * label, disabled background and spinner distinct colours, so each state can be told apart by
 * exact pixel colour.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "UiDriver.h"
#include "ui/Button.h"
#include "ui/ProgressCircle.h"

using corvane::test::UiDriver;
using corvane::ui::Button;
using corvane::ui::ButtonStyle;
using corvane::ui::ProgressCircle;

namespace {

ButtonStyle redOnBlue() {
  ButtonStyle style;
  style.background = QColor(0, 0, 255);
  style.foreground = QColor(255, 0, 0);
  style.disabledBackground = QColor(50, 50, 50);
  style.borderRadius = 8;
  style.busyIndicatorColor = QColor(255, 255, 255);
  return style;
}

// The window owns the button through the layout; the constructor waits until the button is visible
// so grabs and clicks reach a laid-out widget.
struct ButtonFixture : testing::Test {
  QWidget window;
  Button* button = new Button("SE CONNECTER", redOnBlue());

  ButtonFixture() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    window.resize(300, 120);
    window.show();
    UiDriver::waitUntil([&] { return button->isVisible(); });
  }

  // Scans every pixel for an exact match, so colours blended by antialiasing do not count; it
  // tells whether the red label is drawn at all.
  bool imageHas(const QColor& colour) {
    const QImage image = button->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour) return true;
    return false;
  }
};

}  // namespace

TEST_F(ButtonFixture, PaintsItsBackgroundAndLabelColours) {
  const QImage image = button->grab().toImage();
  // At mid-height, x = 4 sits clear of the 8-pixel corner radius, so it reads the plain
  // background.
  EXPECT_EQ(image.pixelColor(4, image.height() / 2), QColor(0, 0, 255));
  EXPECT_TRUE(imageHas(QColor(255, 0, 0)));  // the label
  EXPECT_GE(button->height(), button->style().minimumHeight);
}

TEST_F(ButtonFixture, ClickEmitsClicked) {
  QSignalSpy clicked(button, &Button::clicked);
  UiDriver::click(UiDriver::findButton("SE CONNECTER"));
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ButtonFixture, BusyReplacesTheLabelWithASpinnerAndIgnoresClicks) {
  QSignalSpy clicked(button, &Button::clicked);
  button->setBusy(true);
  auto* spinner = button->findChild<ProgressCircle*>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_EQ(spinner->color(), QColor(255, 255, 255));
  // The spinner is expected centred in the button, and the same child object is checked again
  // after busy is cleared.
  EXPECT_EQ(spinner->geometry().center(), button->rect().center());
  EXPECT_FALSE(button->isEnabled());
  UiDriver::click(button);
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_FALSE(imageHas(QColor(255, 0, 0)));  // no label while busy
  // Busy also disables the button, so the background switches to disabledBackground.
  EXPECT_EQ(button->grab().toImage().pixelColor(4, button->height() / 2), QColor(50, 50, 50));
  button->setBusy(false);
  EXPECT_FALSE(spinner->isVisible());
  UiDriver::click(button);
  EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ButtonFixture, ScreenReadersSeeAPushButtonNamedByItsLabelEvenWhenBusy) {
  button->setBusy(true);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  // The label text stays the accessible name even though it is not painted while busy.
  EXPECT_EQ(accessible->text(QAccessible::Name), "SE CONNECTER");
  EXPECT_TRUE(accessible->state().disabled);
}

TEST_F(ButtonFixture, ElevationCastsAShadowUnderTheButtonOnlyWhileEnabled) {
  ButtonStyle raised = redOnBlue();
  raised.elevation = 8;
  raised.shadowColor = QColor(0, 0, 0);
  button->setStyle(raised);
  window.setAutoFillBackground(true);
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::white);
  window.setPalette(palette);
  // Three pixels under the button's bottom edge, at its centre column, over a white window: any
  // darkening there has to come from the shadow.
  const int belowY = button->geometry().bottom() + 3;
  const int x = button->geometry().center().x();
  EXPECT_LT(window.grab().toImage().pixelColor(x, belowY).lightness(), 250);
  // Disabling must remove the shadow entirely, leaving the same pixel pure white.
  button->setEnabled(false);
  EXPECT_EQ(window.grab().toImage().pixelColor(x, belowY), QColor(Qt::white));
}
