/*
 * Checks scaledWindowGeometry, which multiplies the origin and the size by dpi/96 and drops the
 * fraction. Also checks screenNearest, which returns a screen for any point.
 */
#include "WindowGeometry.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>

namespace corvane::host {
namespace {

struct DpiCase {
  int dpi;
  QRect expected;

  friend void PrintTo(const DpiCase& c, std::ostream* out) { *out << c.dpi << " DPI"; }
};

class ScaledWindowGeometryTest : public ::testing::TestWithParam<DpiCase> {};

TEST_P(ScaledWindowGeometryTest, ScalesOriginAndSizeByDpiOver96AndTruncates) {
  EXPECT_EQ(scaledWindowGeometry(QPoint(10, 10), QSize(1280, 720), GetParam().dpi),
            GetParam().expected);
}

// At 168 DPI the factor is 1.75: 10 becomes 17.5, kept as 17, while 1280 and 720 become exactly
// 2240 and 1260. At 120 DPI, 10 likewise becomes 12.
INSTANTIATE_TEST_SUITE_P(MonitorDpis, ScaledWindowGeometryTest,
                         ::testing::Values(DpiCase{96, QRect(10, 10, 1280, 720)},
                                           DpiCase{120, QRect(12, 12, 1600, 900)},
                                           DpiCase{144, QRect(15, 15, 1920, 1080)},
                                           DpiCase{168, QRect(17, 17, 2240, 1260)},
                                           DpiCase{192, QRect(20, 20, 2560, 1440)}));

TEST(ScreenNearestTest, FindsTheScreenHoldingThePointAndOneForAPointOutside) {
  QScreen* primary = QGuiApplication::primaryScreen();
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(screenNearest(primary->geometry().topLeft() + QPoint(10, 10)), primary);
  // A point far from every screen still gets a screen back rather than null.
  EXPECT_NE(screenNearest(QPoint(-100000, -100000)), nullptr);
}

}  // namespace
}  // namespace corvane::host
