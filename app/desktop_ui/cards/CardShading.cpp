/*
 * Drawing helpers the payment and receipt cards share: their shadow, one value blended by the
 * card's hover and press amounts, and an "N/A" text fallback.
 */
#include "desktop_ui/cards/CardShading.h"

#include "records/RecordText.h"

namespace corvane::app {

ui::BoxShadow CardShading::shadow(qreal blur, qreal spread, qreal offsetY) {
  return {QColor(0, 0, 0, 77), QPointF(0, offsetY), blur, spread};
}

qreal CardShading::byLook(const ui::AnimatedCard& card, qreal idle, qreal hovered, qreal pressed) {
  const qreal byHover = idle + (hovered - idle) * card.hoverAmount();
  // Press blends from the hover result, so a full press gives `pressed` whatever the hover; e.g.
  // idle 0, hovered 10, pressed 20 at hover 1 and press 0.5 gives 10, then 15.
  return byHover + (pressed - byHover) * card.pressAmount();
}

QString CardShading::orNA(const QVariantMap& record, const QString& key) {
  return RecordText::orFallback(record, key, QStringLiteral("N/A"));
}

}  // namespace corvane::app
