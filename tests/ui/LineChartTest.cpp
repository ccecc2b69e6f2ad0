#include <gtest/gtest.h>

#include <QAnimationDriver>

#include "UiDriver.h"
#include "ui/LineChart.h"

using corvane::test::UiDriver;
using corvane::ui::LineChart;
using corvane::ui::LineChartLook;

namespace {

// Animation time that moves only when the test says, however loaded the machine is.
class SteppedTime : public QAnimationDriver {
 public:
  SteppedTime() { install(); }
  ~SteppedTime() override { uninstall(); }
  qint64 elapsed() const override { return _now; }
  void stepTo(qint64 milliseconds) {
    _now = milliseconds;
    advance();
  }

 private:
  qint64 _now = 0;
};

LineChartLook look() {
  LineChartLook look;
  look.lineStart = Qt::blue;
  look.lineEnd = Qt::cyan;
  look.areaTop = QColor(0, 0, 255, 80);
  look.areaBottom = Qt::transparent;
  look.gridColor = Qt::gray;
  look.bottomLabelColor = Qt::white;
  look.leftLabelColor = Qt::white;
  return look;
}

const QStringList kLabels{"a", "b", "c"};
const QList<QPointF> kBefore{{0, 100}, {1, 300}, {2, 200}};
const QList<QPointF> kAfter{{0, 500}, {1, 100}, {2, 900}};

// A chart of the test's size in `window`.
LineChart* chartIn(QWidget& window) {
  auto* chart = new LineChart(look(), &window);
  chart->resize(300, 200);
  window.show();
  return chart;
}

// What a chart of the test's size draws for `points` under `maxY`, without moving.
QImage still(const QList<QPointF>& points, qreal maxY) {
  QWidget window;
  LineChart* chart = chartIn(window);
  chart->setData(points, maxY, kLabels, false);
  return chart->grab().toImage();
}

TEST(LineChart, AChangeMovesFromTheShownValuesToTheNewOnesIn150Milliseconds) {
  const QImage before = still(kBefore, 400);
  const QImage after = still(kAfter, 1000);

  SteppedTime time;
  QWidget window;
  LineChart* chart = chartIn(window);
  chart->setData(kBefore, 400, kLabels, false);
  chart->setData(kAfter, 1000, kLabels);
  // The screen-reader summary has the new values at once; the picture follows.
  EXPECT_EQ(chart->points(), kAfter);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return time.isRunning(); }));
  EXPECT_EQ(chart->grab().toImage(), before);

  time.stepTo(75);
  const QImage underWay = chart->grab().toImage();
  EXPECT_NE(underWay, before);
  EXPECT_NE(underWay, after);
  time.stepTo(140);
  EXPECT_TRUE(chart->isAnimating());
  time.stepTo(160);
  EXPECT_FALSE(chart->isAnimating());
  EXPECT_EQ(chart->grab().toImage(), after);
}

}  // namespace
