#include "CardScaleEffect.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "ShadowImageCache.h"
#include "ui/AnimatedCard.h"

namespace corvane::ui {

CardScaleEffect::CardScaleEffect(AnimatedCard* card) : QGraphicsEffect(card), _card(card) {}

int CardScaleEffect::shadowMargin() const {
  const CardLooks& looks = _card->looks();
  return qCeil(std::max(
      {looks.idle.shadow.extent(), looks.hovered.shadow.extent(), looks.pressed.shadow.extent()}));
}

QRectF CardScaleEffect::boundingRectFor(const QRectF& sourceRect) const {
  // Room for the grown drawing and for the widest shadow around it.
  const qreal growth = (AnimatedCard::kGrownScale - 1) / 2;
  const qreal dx = sourceRect.width() * growth + shadowMargin() + 1;
  const qreal dy = sourceRect.height() * growth + shadowMargin() + 1;
  return sourceRect.adjusted(-dx, -dy, dx, dy);
}

void CardScaleEffect::drawShadows(QPainter* painter, const QRectF& box) const {
  const CardLooks& looks = _card->looks();
  const qreal hovered = _card->panelHoverAmount();
  const qreal pressed = _card->panelPressAmount();
  const int margin = shadowMargin();
  const QSize size = box.size().toSize();
  struct Weighted {
    const BoxShadow* shadow;
    qreal weight;
  };
  // The shadows of the looks, cross-faded as the panel moves between them.
  const bool splitPress = looks.pressedUnhovered.has_value();
  const Weighted parts[] = {
      {&looks.idle.shadow, (1 - hovered) * (1 - pressed)},
      {&looks.hovered.shadow, hovered * (1 - pressed)},
      {&looks.pressed.shadow, splitPress ? pressed * hovered : pressed},
      {splitPress ? &looks.pressedUnhovered->shadow : nullptr, pressed * (1 - hovered)}};
  for (const Weighted& part : parts) {
    if (!part.shadow || part.weight <= 0.001 || part.shadow->color.alpha() == 0) continue;
    painter->setOpacity(part.weight);
    painter->drawImage(box.topLeft() - QPointF(margin, margin),
                       ShadowImageCache::image(size, looks.borderRadius, *part.shadow, margin));
  }
  painter->setOpacity(1);
}

bool CardScaleEffect::hasNestedEffect() const {
  // Qt cannot take a nested effect's image while the card draws straight onto the window.
  const QList<QWidget*> parts = _card->findChildren<QWidget*>();
  return std::any_of(parts.cbegin(), parts.cend(),
                     [](const QWidget* part) { return part->graphicsEffect() != nullptr; });
}

void CardScaleEffect::draw(QPainter* painter) {
  const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
  const qreal scale = _card->scale();
  if (scale == 1 && !hasNestedEffect()) {
    // At rest the card draws itself straight onto the window: a grid of resting cards costs
    // what plain widgets cost, and only a grown card goes through an image of itself.
    drawShadows(painter, box);
    drawSource(painter);
    return;
  }
  QPoint offset;
  const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  const QPointF centre = box.center();
  painter->translate(centre);
  painter->scale(scale, scale);
  painter->translate(-centre);
  drawShadows(painter, box);
  painter->drawPixmap(offset, source);
  painter->restore();
}

}  // namespace corvane::ui
