#pragma once
// A card of the record lists that grows to 1.02 while the pointer is over it or presses it,
// with a panel look for idle, hovered and pressed (pressed wins over hovered).
//
// The scale is a controller running from 0 to 1 in 150 ms (a reversal starts from its present
// value), through the card's curve. It is drawn as a paint-time transform about the card's
// centre: the card's geometry never changes, so the list around it does not move, and its
// labels stay real widgets that screen readers reach. A card at rest draws straight onto the
// window (only a grown one goes through an image of itself), and its settled panel and shadow
// come from images shared by all cards of one size.
//
// Keyboard focus counts as hovering and Enter or Space as a tap; screen readers see a button,
// named by the subclass, whose press action taps it. GUI thread only.

#include <QEasingCurve>
#include <QWidget>
#include <functional>

#include "ui/CardLook.h"
#include "ui/LinearTween.h"

namespace corvane::ui {

class CardScaleEffect;

// What hovering and pressing do.
enum class CardPressMode {
  // Apartment and payment cards: a press grows the card and hover changes wait for its end;
  // a completed tap runs onTap.
  TapToAct,
  // Receipt cards: hover grows or shrinks the card, pressed or not; a press changes the look
  // only and a tap runs nothing.
  LookOnly,
};

struct CardMotion {
  QEasingCurve scaleCurve;
  CardPressMode pressMode = CardPressMode::TapToAct;
  // The panel's fill, border and shadow follow a state change over 200 ms through this curve;
  // false: at once.
  bool panelAnimated = true;
  QEasingCurve panelCurve{QEasingCurve::Linear};

  // The standard ease-in-out (cubic Bézier 0.42, 0, 0.58, 1) and ease-out (0, 0, 0.58, 1).
  static QEasingCurve easeInOut();
  static QEasingCurve easeOut();
};

class AnimatedCard : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kScaleMilliseconds = 150;
  static constexpr int kLookMilliseconds = 200;
  static constexpr qreal kGrownScale = 1.02;

  AnimatedCard(const CardLooks& looks, const CardMotion& motion, QWidget* parent = nullptr);
  ~AnimatedCard() override;

  // Run after a completed tap, in TapToAct mode.
  void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }

  bool isHovered() const { return _isHovered; }
  bool isPressed() const { return _isPressed; }
  // The controller (0 at rest, 1 grown) and the scale drawn now.
  qreal controllerValue() const;
  qreal scale() const;
  bool isScaleAnimating() const;
  // The remaining time of the scale animation under way, 0 when none runs.
  int scaleMillisecondsLeft() const;

  // How hovered and how pressed the card looks now, 0 to 1, changing linearly over 200 ms: the
  // small animated parts of a card (icon boxes, badges) blend their colours by them.
  qreal hoverAmount() const;
  qreal pressAmount() const;
  // How far the panel has moved towards the hovered and the pressed look (through the panel's
  // curve, or at once), and the look drawn now.
  qreal panelHoverAmount() const;
  qreal panelPressAmount() const;
  CardLook currentLook() const;
  const CardLooks& looks() const { return _looks; }

  // The state changes the pointer, the keyboard and screen readers cause.
  void onHover(bool hovered);
  void onTapDown();
  void onTapUp();
  void onTapCancel();
  // A press and its release on the card, as a click or the keyboard gives it.
  void tap();

  // How many shadow images all cards hold together (one per size and look, not per card).
  static int sharedShadowImageCount();

 signals:
  // The flags or the look amounts changed: the subclass updates its parts' colours.
  void lookChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void grow();
  void shrink();
  void runController(qreal target);
  void followFlags();
  void runAmount(LinearTween& amount, qreal target);
  void hoverSourceChanged();

  CardLooks _looks;
  CardMotion _motion;
  std::function<void()> _onTap;
  bool _isHovered = false;
  bool _isPressed = false;
  bool _pointerOver = false;
  bool _focused = false;
  LinearTween _controller;
  LinearTween _hover;
  LinearTween _press;
  CardScaleEffect* _effect = nullptr;
};

}  // namespace corvane::ui
