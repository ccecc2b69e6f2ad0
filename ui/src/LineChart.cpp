/*
 * Draws a smoothed line and a filled area over a five-step horizontal grid, with value labels on
 * the left and one label below each integer x. setData stores what is drawn now as the start and
 * the new points as the target, and the animation drives a progress from 0 to 1. paintEvent
 * interpolates both the points and the scale maximum by that progress, so the grid labels move
 * with the curve. The x axis runs from 0 to the last point's x, and the accessible description
 * lists the target values with their labels.
 */
#include "ui/LineChart.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "KitAccessibility.h"

namespace corvane::ui {

namespace {

// The length of a transition between data sets.
constexpr int kMoveMilliseconds = 150;
// Five steps give six grid lines, from 0 up to the top value.
constexpr int kGridSteps = 5;
// How far a control point reaches towards the neighbours: a curve through every point that
// neither kinks nor swings far past them.
constexpr qreal kSmoothness = 0.35;
// The pixels between the bottom of the plot and the top of the bottom labels.
constexpr int kBottomLabelGap = 8;

qreal lerp(qreal from, qreal to, qreal amount) { return from + (to - from) * amount; }

// The curve's slope at each point, as the reach of its control points: along the line joining
// its neighbours, its rise bounded by the rise to either neighbour and flat at a peak or a dip, so
// that every piece stays between the two values it joins and never swings past them.
QList<QPointF> slopes(const QList<QPointF>& points) {
  QList<QPointF> reaches;
  for (qsizetype i = 0; i < points.size(); ++i) {
    // At either end the missing neighbour is the point itself, so the reach there runs towards its
    // one neighbour and is not bounded.
    const QPointF& before = points.at(std::max<qsizetype>(i - 1, 0));
    const QPointF& at = points.at(i);
    const QPointF& after = points.at(std::min<qsizetype>(i + 1, points.size() - 1));
    QPointF reach = (after - before) * kSmoothness;
    const qreal riseIn = at.y() - before.y();
    const qreal riseOut = after.y() - at.y();
    if (i > 0 && i + 1 < points.size()) {
      // If the rises are 10 and 4 in the same direction, the vertical reach is clamped to ±4. If
      // one is 10 and the other -3, or either is 0, the point is a peak, a dip or flat, and the
      // reach gets no vertical part.
      const qreal bound = riseIn * riseOut > 0 ? std::min(std::abs(riseIn), std::abs(riseOut)) : 0;
      reach.setY(std::clamp(reach.y(), -bound, bound));
    }
    reaches << reach;
  }
  return reaches;
}

QPainterPath smoothCurve(const QList<QPointF>& points) {
  QPainterPath path;
  // An empty list gives an empty path, and a single point gives only a moveTo.
  if (points.isEmpty()) return path;
  const QList<QPointF> reaches = slopes(points);
  path.moveTo(points.first());
  for (qsizetype i = 1; i < points.size(); ++i)
    path.cubicTo(points.at(i - 1) + reaches.at(i - 1), points.at(i) - reaches.at(i), points.at(i));
  return path;
}

}  // namespace

LineChart::LineChart(const LineChartLook& look, QWidget* parent) : QWidget(parent), _look(look) {
  KitAccessibility::install();
  _move.setDuration(kMoveMilliseconds);
  _move.setStartValue(0.0);
  _move.setEndValue(1.0);
  // Each frame stores the progress and repaints; painting reads _progress, never the animation
  // itself.
  connect(&_move, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _progress = value.toReal();
    update();
  });
  // By default both formatters print the plain number.
  _leftLabelText = [](qreal value) { return QString::number(value); };
  _valueText = [](qreal value) { return QString::number(value); };
}

void LineChart::setData(const QList<QPointF>& points, qreal maxY, const QStringList& bottomLabels,
                        bool animated) {
  // A change that starts while another one moves starts from what is drawn now.
  QList<QPointF> shown = _target;
  // Points are interpolated only when the start and target line up point for point; otherwise the
  // target counts as what is shown.
  if (_from.size() == _target.size()) {
    for (qsizetype i = 0; i < shown.size(); ++i) {
      shown[i] = QPointF(lerp(_from.at(i).x(), _target.at(i).x(), _progress),
                         lerp(_from.at(i).y(), _target.at(i).y(), _progress));
    }
  }
  // The scale maximum likewise starts from the value drawn now.
  _fromMaxY = lerp(_fromMaxY, _targetMaxY, _progress);
  // With the same point count the points morph in place; with a different count the curve starts
  // again from the x axis.
  if (shown.size() == points.size()) {
    _from = shown;
  } else {
    // A new shape rises from the axis.
    _from = points;
    for (QPointF& point : _from) point.setY(0);
  }
  _target = points;
  // A non-positive maximum becomes 1, so toScreen never divides by zero.
  _targetMaxY = maxY > 0 ? maxY : 1;
  _bottomLabels = bottomLabels;
  // Stopping first keeps an earlier run from sending frames after the progress is reset.
  _move.stop();
  // When the chart is hidden, or animated is false, it jumps straight to the new data.
  if (animated && isVisible()) {
    _progress = 0;
    _move.start();
  } else {
    _progress = 1;
  }
  updateDescription();
  update();
}

void LineChart::setLeftLabelText(std::function<QString(qreal)> text) {
  _leftLabelText = std::move(text);
  update();
}

void LineChart::setValueText(std::function<QString(qreal)> text) {
  _valueText = std::move(text);
  updateDescription();
}

// Reports the target scale, not the one drawn partway through an animation.
QList<qreal> LineChart::gridValues() const { return gridValuesUnder(_targetMaxY); }

QStringList LineChart::leftLabels() const { return leftLabelsUnder(_targetMaxY); }

QList<qreal> LineChart::gridValuesUnder(qreal top) {
  QList<qreal> values;
  // For example, a top of 200 gives 0, 40, 80, 120, 160 and 200.
  for (int step = 0; step <= kGridSteps; ++step) values << top * step / kGridSteps;
  return values;
}

QStringList LineChart::leftLabelsUnder(qreal top) const {
  QStringList labels;
  for (qreal value : gridValuesUnder(top))
    labels << (value == 0 ? QString() : _leftLabelText(value));
  return labels;
}

bool LineChart::isAnimating() const { return _move.state() == QAbstractAnimation::Running; }

QSize LineChart::sizeHint() const { return {400, 240}; }

// Leaves at least 60 pixels of plot each way beside the label bands.
QSize LineChart::minimumSizeHint() const { return {_look.leftBand + 60, _look.bottomBand + 60}; }

QRectF LineChart::plotArea() const {
  // Half the line's width of room on every side so the curve is never cut at the edges.
  const qreal inset = _look.lineWidth / 2;
  // The left band holds the value labels and the bottom band holds the x labels.
  return QRectF(_look.leftBand, inset, width() - _look.leftBand - inset,
                height() - _look.bottomBand - 2 * inset);
}

QPointF LineChart::toScreen(const QPointF& point, const QRectF& plot, qreal maxX,
                            qreal maxY) const {
  // x maps 0 to maxX across the plot width, so with left 40, width 300 and maxX 6, x = 3 lands at
  // 190. When maxX is not positive, every point sits at the left edge. y is clamped, so values
  // above the scale sit on the top edge.
  return {plot.left() + (maxX > 0 ? point.x() / maxX : 0) * plot.width(),
          plot.bottom() - std::clamp(point.y() / maxY, 0.0, 1.0) * plot.height()};
}

void LineChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF plot = plotArea();
  const qreal maxY = lerp(_fromMaxY, _targetMaxY, _progress);

  QFont labelFont = font();
  labelFont.setPixelSize(10);
  painter.setFont(labelFont);
  // The labels name the lines of the scale drawn now, which moves with the curve.
  const QStringList left = leftLabelsUnder(maxY);
  for (qsizetype i = 0; i < left.size(); ++i) {
    // Line i sits i fifths of the way up the plot, matching the i-th value from gridValuesUnder.
    const qreal y = plot.bottom() - plot.height() * i / kGridSteps;
    painter.setPen(QPen(_look.gridColor, 1));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(_look.leftLabelColor);
    // The top label stays whole inside the widget.
    const qreal labelTop = std::clamp(y - 8, 0.0, std::max(0.0, height() - 16.0));
    painter.drawText(QRectF(0, labelTop, _look.leftBand - 4, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     left.at(i));
  }

  // The grid and its labels are drawn even when there is no data.
  if (_target.isEmpty()) return;
  const qreal maxX = _target.last().x();
  QList<QPointF> onScreen;
  for (qsizetype i = 0; i < _target.size(); ++i) {
    // A point with no start value is drawn at its target.
    const QPointF from = i < _from.size() ? _from.at(i) : _target.at(i);
    const QPointF point(lerp(from.x(), _target.at(i).x(), _progress),
                        lerp(from.y(), _target.at(i).y(), _progress));
    onScreen << toScreen(point, plot, maxX, maxY);
  }

  const QPainterPath curve = smoothCurve(onScreen);
  QPainterPath area = curve;
  // The area closes down to the plot's bottom beneath the last and first points.
  area.lineTo(onScreen.last().x(), plot.bottom());
  area.lineTo(onScreen.first().x(), plot.bottom());
  area.closeSubpath();
  QLinearGradient areaFill(0, plot.top(), 0, plot.bottom());
  areaFill.setColorAt(0, _look.areaTop);
  areaFill.setColorAt(1, _look.areaBottom);
  painter.fillPath(area, areaFill);

  // The line's colour runs from left to right across the plot.
  QLinearGradient lineColour(plot.left(), 0, plot.right(), 0);
  lineColour.setColorAt(0, _look.lineStart);
  lineColour.setColorAt(1, _look.lineEnd);
  painter.setPen(
      QPen(QBrush(lineColour), _look.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(curve);

  painter.setFont(bottomLabelFont());
  painter.setPen(_look.bottomLabelColor);
  const QList<QRectF> boxes = bottomLabelBoxes();
  // There is one box per drawn label, and its index matches _bottomLabels.
  for (qsizetype x = 0; x < boxes.size(); ++x)
    painter.drawText(boxes.at(x), Qt::AlignHCenter | Qt::AlignTop, _bottomLabels.at(x));
}

QFont LineChart::bottomLabelFont() const {
  QFont bottom = font();
  bottom.setPixelSize(12);
  bottom.setBold(true);
  return bottom;
}

QList<QRectF> LineChart::bottomLabelBoxes() const {
  QList<QRectF> boxes;
  if (_target.isEmpty()) return boxes;
  const QRectF plot = plotArea();
  const qreal maxX = _target.last().x();
  const QFontMetricsF metrics(bottomLabelFont());
  // Labels go at each integer x from 0 to the end of the axis, and stop early when the labels run
  // out.
  for (int x = 0; x <= static_cast<int>(maxX) && x < _bottomLabels.size(); ++x) {
    // Only the x coordinate is used here, so the scale passed in has no effect.
    const qreal centre = toScreen(QPointF(x, 0), plot, maxX, _targetMaxY).x();
    const qreal width =
        std::min(metrics.horizontalAdvance(_bottomLabels.at(x)), qreal(this->width()));
    // Centred under its point, but the labels at the ends stay whole inside the chart.
    const qreal left = std::clamp(centre - width / 2, 0.0, this->width() - width);
    boxes << QRectF(left, plot.bottom() + kBottomLabelGap, width,
                    _look.bottomBand - kBottomLabelGap);
  }
  return boxes;
}

// Each point reads as "label : value", or just the value when its x has no label, and the parts
// are joined with commas.
void LineChart::updateDescription() {
  QStringList parts;
  for (qsizetype i = 0; i < _target.size(); ++i) {
    const int x = static_cast<int>(_target.at(i).x());
    const QString label = x >= 0 && x < _bottomLabels.size() ? _bottomLabels.at(x) : QString();
    parts << (label.isEmpty() ? QString() : label + QStringLiteral(" : ")) +
                 _valueText(_target.at(i).y());
  }
  setAccessibleDescription(parts.join(QStringLiteral(", ")));
}

}  // namespace corvane::ui
