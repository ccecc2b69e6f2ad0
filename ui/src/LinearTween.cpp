/*
 * Moves a value linearly towards a target over a duration. A 16 ms precise timer recomputes the
 * value from the elapsed time and emits valueChanged on every tick, and each runTo starts from the
 * current value.
 */
#include "ui/LinearTween.h"

namespace corvane::ui {

namespace {

constexpr int kFrameMilliseconds = 16;

}  // namespace

LinearTween::LinearTween(QObject* parent) : QObject(parent) {
  _timer.setInterval(kFrameMilliseconds);
  _timer.setTimerType(Qt::PreciseTimer);
  connect(&_timer, &QTimer::timeout, this, &LinearTween::tick);
}

void LinearTween::runTo(qreal target, int milliseconds) {
  _from = _value;
  _target = target;
  _duration = milliseconds;
  // A zero or negative duration, or a target already reached, sets the value at once and emits
  // only if it changed.
  if (milliseconds <= 0 || _value == target) {
    _timer.stop();
    if (_value != target) {
      _value = target;
      emit valueChanged(_value);
    }
    return;
  }
  _clock.start();
  _timer.start();
}

int LinearTween::millisecondsLeft() const {
  if (!isRunning()) return 0;
  return qMax(0, _duration - static_cast<int>(_clock.elapsed()));
}

void LinearTween::tick() {
  // The share comes from elapsed time: 75 ms into 300 ms gives 0.25, so late ticks jump ahead
  // instead of slowing the run.
  const qreal share = qMin(1.0, static_cast<qreal>(_clock.elapsed()) / _duration);
  _value = _from + (_target - _from) * share;
  if (share >= 1) {
    _value = _target;
    _timer.stop();
  }
  emit valueChanged(_value);
}

}  // namespace corvane::ui
