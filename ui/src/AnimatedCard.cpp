#include "ui/AnimatedCard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "CardScaleEffect.h"
#include "DecorationImageCache.h"
#include "KitAccessibility.h"
#include "ShadowImageCache.h"
#include "ui/BoxDecoration.h"
#include "ui/LinearTween.h"

namespace corvane::ui {

namespace {

// Qt's spline answers 0 instead of 1 at the very end of the way: the ends are taken as they are.
qreal progressThrough(const QEasingCurve& curve, qreal progress) {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  return curve.valueForProgress(progress);
}

bool atAnEnd(qreal amount) { return amount == 0 || amount == 1; }

QEasingCurve cubicBezier(QPointF first, QPointF second) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(first, second, QPointF(1, 1));
  return curve;
}

}  // namespace

QEasingCurve CardMotion::easeInOut() { return cubicBezier({0.42, 0}, {0.58, 1}); }
QEasingCurve CardMotion::easeOut() { return cubicBezier({0, 0}, {0.58, 1}); }

AnimatedCard::AnimatedCard(const CardLooks& looks, const CardMotion& motion, QWidget* parent)
    : QWidget(parent), _looks(looks), _motion(motion) {
  KitAccessibility::install();
  // Tab only: a click must not leave the card focused, or it would stay "hovered" after the
  // pointer has gone.
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  connect(&_controller, &LinearTween::valueChanged, this, [this] { update(); });
  for (LinearTween* amount : {&_hover, &_press}) {
    connect(amount, &LinearTween::valueChanged, this, [this] {
      update();
      emit lookChanged();
    });
  }
  _effect = new CardScaleEffect(this);
  setGraphicsEffect(_effect);
}

AnimatedCard::~AnimatedCard() = default;

qreal AnimatedCard::controllerValue() const { return _controller.value(); }
qreal AnimatedCard::hoverAmount() const { return _hover.value(); }
qreal AnimatedCard::pressAmount() const { return _press.value(); }

qreal AnimatedCard::scale() const {
  return 1 + (kGrownScale - 1) * progressThrough(_motion.scaleCurve, _controller.value());
}

bool AnimatedCard::isScaleAnimating() const { return _controller.isRunning(); }

int AnimatedCard::scaleMillisecondsLeft() const { return _controller.millisecondsLeft(); }

qreal AnimatedCard::panelHoverAmount() const {
  if (!_motion.panelAnimated) return _isHovered ? 1 : 0;
  return progressThrough(_motion.panelCurve, _hover.value());
}

qreal AnimatedCard::panelPressAmount() const {
  if (!_motion.panelAnimated) return _isPressed ? 1 : 0;
  return progressThrough(_motion.panelCurve, _press.value());
}

CardLook AnimatedCard::currentLook() const {
  const qreal hoverAmount = panelHoverAmount();
  const CardLook hovered = CardLook::mix(_looks.idle, _looks.hovered, hoverAmount);
  const CardLook pressed =
      _looks.pressedUnhovered ? CardLook::mix(*_looks.pressedUnhovered, _looks.pressed, hoverAmount)
                              : _looks.pressed;
  return CardLook::mix(hovered, pressed, panelPressAmount());
}

void AnimatedCard::onHover(bool hovered) {
  _isHovered = hovered;
  followFlags();
  // While a tap-to-act card is pressed, hovering changes the flag only.
  if (_motion.pressMode == CardPressMode::TapToAct && _isPressed) return;
  hovered ? grow() : shrink();
}

void AnimatedCard::onTapDown() {
  _isPressed = true;
  followFlags();
  if (_motion.pressMode == CardPressMode::TapToAct) grow();
}

void AnimatedCard::onTapUp() {
  _isPressed = false;
  followFlags();
  if (_motion.pressMode != CardPressMode::TapToAct) return;
  if (!_isHovered) shrink();
  if (_onTap) _onTap();
}

void AnimatedCard::onTapCancel() {
  _isPressed = false;
  followFlags();
  if (_motion.pressMode == CardPressMode::TapToAct && !_isHovered) shrink();
}

void AnimatedCard::tap() {
  onTapDown();
  onTapUp();
}

int AnimatedCard::sharedShadowImageCount() { return ShadowImageCache::size(); }

void AnimatedCard::grow() { runController(1); }
void AnimatedCard::shrink() { runController(0); }

void AnimatedCard::runController(qreal target) {
  // From the present value: the time left is the share of the whole way still to go.
  _controller.runTo(target, qRound(kScaleMilliseconds * qAbs(target - _controller.value())));
}

void AnimatedCard::runAmount(LinearTween& amount, qreal target) {
  amount.runTo(target, qRound(kLookMilliseconds * qAbs(target - amount.value())));
}

void AnimatedCard::followFlags() {
  runAmount(_hover, _isHovered ? 1 : 0);
  runAmount(_press, _isPressed ? 1 : 0);
  update();
  emit lookChanged();
}

void AnimatedCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const CardLook look = currentLook();
  const BoxDecoration panel{look.fill,        std::nullopt,        look.borderColor,
                            look.borderWidth, _looks.borderRadius, {}};
  if (atAnEnd(panelHoverAmount()) && atAnEnd(panelPressAmount())) {
    // A settled panel is one of three looks per size: the cards of a list share its image
    // instead of each filling and stroking a large rounded shape at every paint.
    painter.drawImage(QPointF(0, 0),
                      DecorationImageCache::image(size(), devicePixelRatioF(), panel));
    return;
  }
  panel.paint(painter, rect());
}

void AnimatedCard::hoverSourceChanged() {
  const bool hovered = _pointerOver || _focused;
  if (hovered != _isHovered) onHover(hovered);
}

void AnimatedCard::enterEvent(QEnterEvent* event) {
  _pointerOver = true;
  hoverSourceChanged();
  QWidget::enterEvent(event);
}

void AnimatedCard::leaveEvent(QEvent* event) {
  _pointerOver = false;
  hoverSourceChanged();
  QWidget::leaveEvent(event);
}

void AnimatedCard::focusInEvent(QFocusEvent* event) {
  // Focus that the keyboard moved here, not the one a window hands its first control.
  _focused = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  hoverSourceChanged();
  QWidget::focusInEvent(event);
}

void AnimatedCard::focusOutEvent(QFocusEvent* event) {
  _focused = false;
  hoverSourceChanged();
  QWidget::focusOutEvent(event);
}

void AnimatedCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  event->accept();
  onTapDown();
}

void AnimatedCard::mouseMoveEvent(QMouseEvent* event) {
  // Moving off the card while holding ends the press without a tap.
  if (_isPressed && !rect().contains(event->position().toPoint())) onTapCancel();
  event->accept();
}

void AnimatedCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !_isPressed) return QWidget::mouseReleaseEvent(event);
  event->accept();
  if (rect().contains(event->position().toPoint())) {
    onTapUp();
  } else {
    onTapCancel();
  }
}

void AnimatedCard::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (!event->isAutoRepeat() &&
      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
    event->accept();
    tap();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace corvane::ui
