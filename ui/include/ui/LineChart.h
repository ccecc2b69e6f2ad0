#pragma once
// A line chart over x from 0 to the last point's index and y from 0 to a top value: a smooth
// curve that stays between the values it joins, with a left-to-right gradient, the area below it
// filled with a top-to-bottom gradient, horizontal grid lines every top / 5, a label under each
// whole x and a label beside each grid line. Changes of the data move over 150 ms, the grid labels
// with the scale. Screen readers see a chart named by its accessible name whose description lists
// each label with its value. GUI thread only.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace corvane::ui {

struct LineChartLook {
  QColor lineStart;  // the curve's colour at the left end
  QColor lineEnd;    // … at the right end
  qreal lineWidth = 4;
  QColor areaTop;     // the area's fill under the highest point
  QColor areaBottom;  // … on the axis
  QColor gridColor;
  QColor bottomLabelColor;
  QColor leftLabelColor;
  int bottomBand = 30;  // room under the plot for the bottom labels
  int leftBand = 40;    // room left of the plot for the grid labels
};

class LineChart : public QWidget {
  Q_OBJECT

 public:
  explicit LineChart(const LineChartLook& look, QWidget* parent = nullptr);

  // The points to draw (x ascending), the top of the vertical axis and the labels under x = 0,
  // 1, …; an index without a label shows none. `animated` false shows the data at once.
  void setData(const QList<QPointF>& points, qreal maxY, const QStringList& bottomLabels,
               bool animated = true);
  // Writes a grid value beside its line; the line at 0 is never labelled.
  void setLeftLabelText(std::function<QString(qreal)> text);
  // Writes a point's value in the accessible description.
  void setValueText(std::function<QString(qreal)> text);

  const QList<QPointF>& points() const { return _target; }
  qreal maxY() const { return _targetMaxY; }
  const QStringList& bottomLabels() const { return _bottomLabels; }
  // The grid values from 0 to the new top, and the texts drawn beside them once it is reached.
  QList<qreal> gridValues() const;
  QStringList leftLabels() const;
  // True while a change is still moving.
  bool isAnimating() const;
  // Where the values are drawn: x from 0 to the last point across, y from 0 up to the top.
  QRectF plotArea() const;
  // Where each label under x = 0, 1, … is written, each whole inside the chart.
  QList<QRectF> bottomLabelBoxes() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static QList<qreal> gridValuesUnder(qreal top);
  QStringList leftLabelsUnder(qreal top) const;
  QFont bottomLabelFont() const;
  QPointF toScreen(const QPointF& point, const QRectF& plot, qreal maxX, qreal maxY) const;
  void updateDescription();

  LineChartLook _look;
  QList<QPointF> _from;
  QList<QPointF> _target;
  qreal _fromMaxY = 1;
  qreal _targetMaxY = 1;
  qreal _progress = 1;
  QStringList _bottomLabels;
  std::function<QString(qreal)> _leftLabelText;
  std::function<QString(qreal)> _valueText;
  QVariantAnimation _move;
};

}  // namespace corvane::ui
