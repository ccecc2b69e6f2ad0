#pragma once
// What the payment and receipt cards share in drawing their parts: their one shadow, a value
// that follows the card's look as it moves between idle, hovered and pressed, and the "N/A" of a
// missing value.

#include <QString>
#include <QVariantMap>

#include "ui/AnimatedCard.h"
#include "ui/BoxShadow.h"

namespace corvane::app {

class CardShading {
 public:
  CardShading() = delete;

  // Black at 30 %, `offsetY` down.
  static ui::BoxShadow shadow(qreal blur, qreal spread, qreal offsetY);
  // `idle` at rest, `hovered` when hovered, `pressed` when pressed (pressed wins), blended as
  // the card's look moves over its 200 ms.
  static qreal byLook(const ui::AnimatedCard& card, qreal idle, qreal hovered, qreal pressed);
  // The value's text form, "N/A" when it is absent or null.
  static QString orNA(const QVariantMap& record, const QString& key);
};

}  // namespace corvane::app
