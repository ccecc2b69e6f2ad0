/*
 * Paints a progress arc. Without a fraction it is a spinner driven by a looping 0-to-1 animation
 * of 1.4 s; once setFraction is called it is a fixed arc. Setting a fraction stops the spinner.
 * Showing the widget restarts the spinner only while no fraction is set, and hiding it always
 * stops it.
 */
#include "ui/ProgressCircle.h"

#include <QPainter>
#include <QtMath>

#include "KitAccessibility.h"
#include "ui/KitTheme.h"

namespace corvane::ui {

ProgressCircle::ProgressCircle(QWidget* parent)
    : QWidget(parent), _color(KitTheme::current().progressColor) {
  KitAccessibility::install();
  setAccessibleName(QStringLiteral("Chargement"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  _spin.setStartValue(0.0);
  _spin.setEndValue(1.0);
  _spin.setDuration(1400);
  // A count of -1 loops without end, and hideEvent stops it so a hidden circle does not keep
  // repainting.
  _spin.setLoopCount(-1);
  connect(&_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ProgressCircle::setColor(const QColor& color) {
  _color = color;
  update();
}

void ProgressCircle::setDiameter(int diameter) {
  _diameter = diameter;
  updateGeometry();
  update();
}

void ProgressCircle::setStrokeWidth(qreal width) {
  _strokeWidth = width;
  update();
}

void ProgressCircle::setFraction(qreal fraction) {
  // The value is clamped to [0, 1]: 1.5 draws a full circle and -0.2 draws an empty arc.
  _fraction = qBound(0.0, fraction, 1.0);
  _spin.stop();
  update();
}

bool ProgressCircle::isAnimating() const { return _spin.state() == QAbstractAnimation::Running; }

QSize ProgressCircle::sizeHint() const { return {_diameter, _diameter}; }

void ProgressCircle::paintEvent(QPaintEvent*) {
  const qreal progress = _spin.currentValue().toReal();
  // The arc grows and shrinks while the whole circle turns, like the platform's spinner; with a
  // fraction it fills clockwise from the top.
  const qreal sweep = _fraction ? 360 * *_fraction : 30 + 240 * qAbs(qSin(progress * M_PI));
  // While spinning, the start goes round twice per cycle as the sweep runs 30 → 270 → 30 degrees.
  // At progress 0.5, for example, the sweep is 30 + 240·sin(π/2) = 270 and the start is 360.
  const qreal start = _fraction ? -90 : 360 * progress * 2;
  // The stroke width is taken off the side so the pen's half-width on each edge stays inside the
  // widget.
  const qreal side = qMin(width(), height()) - _strokeWidth;
  const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(_color, _strokeWidth, Qt::SolidLine, Qt::RoundCap));
  // QPainter counts sixteenths of a degree, counter-clockwise from three o'clock. The ×16 and the
  // negation turn these clockwise angles into that form, so a start of -90 is the top.
  painter.drawArc(box, qRound(-start * 16), qRound(-sweep * 16));
}

void ProgressCircle::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_fraction) _spin.start();
}

void ProgressCircle::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  _spin.stop();
}

}  // namespace corvane::ui
