/*
 * Checks that the progress circle animates only while its window is shown, both through
 * isAnimating and through two grabs that differ. It also checks that accessibility reports it as a
 * progress bar named "Chargement".
 */
#include <gtest/gtest.h>

#include <QAccessible>

#include "UiDriver.h"
#include "ui/ProgressCircle.h"

using corvane::test::UiDriver;
using corvane::ui::ProgressCircle;

TEST(ProgressCircle, TurnsOnlyWhileShown) {
  QWidget window;
  auto* circle = new ProgressCircle(&window);
  circle->setColor(Qt::red);
  EXPECT_FALSE(circle->isAnimating());
  window.resize(100, 100);
  window.show();
  EXPECT_TRUE(circle->isAnimating());
  const QImage first = circle->grab().toImage();
  // A predicate that never holds makes waitUntil wait out the full 150 ms while events run, which
  // gives the arc time to advance.
  UiDriver::waitUntil([] { return false; }, std::chrono::milliseconds(150));
  EXPECT_NE(circle->grab().toImage(), first);  // the arc has moved
  window.hide();
  EXPECT_FALSE(circle->isAnimating());
}

TEST(ProgressCircle, ReadsAsAProgressBarForScreenReaders) {
  ProgressCircle circle;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&circle);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::ProgressBar);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Chargement");
}
