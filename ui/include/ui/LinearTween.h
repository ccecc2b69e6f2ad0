#pragma once
// A value moving linearly from where it is to a target in a given time, on the frame timer:
// the animation controllers of the cards. Restarting it starts from the present value.
// GUI thread only.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace corvane::ui {

class LinearTween : public QObject {
  Q_OBJECT

 public:
  explicit LinearTween(QObject* parent = nullptr);

  // Moves from the present value to `target` in `milliseconds` (0: at once).
  void runTo(qreal target, int milliseconds);
  void stop() { _timer.stop(); }
  qreal value() const { return _value; }
  bool isRunning() const { return _timer.isActive(); }
  int millisecondsLeft() const;

 signals:
  void valueChanged(qreal value);

 private:
  void tick();

  QTimer _timer;
  QElapsedTimer _clock;
  qreal _value = 0;
  qreal _from = 0;
  qreal _target = 0;
  int _duration = 0;
};

}  // namespace corvane::ui
