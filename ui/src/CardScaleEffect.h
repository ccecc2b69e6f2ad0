#pragma once
// Draws an AnimatedCard, children included, scaled about its centre, over its shadow: the
// shadow images of its three looks blended by how far the card is in each state. The card's
// geometry stays as laid out; only the drawing grows.

#include <QGraphicsEffect>

namespace corvane::ui {

class AnimatedCard;

class CardScaleEffect : public QGraphicsEffect {
  Q_OBJECT

 public:
  explicit CardScaleEffect(AnimatedCard* card);

  QRectF boundingRectFor(const QRectF& sourceRect) const override;
  // Call when the looks or the scale change how far the drawing reaches.
  void reachChanged() { updateBoundingRect(); }

 protected:
  void draw(QPainter* painter) override;

 private:
  int shadowMargin() const;
  bool hasNestedEffect() const;
  void drawShadows(QPainter* painter, const QRectF& box) const;

  AnimatedCard* _card;
};

}  // namespace corvane::ui
