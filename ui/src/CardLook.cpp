/*
 * Blends colours and whole card looks linearly by an amount from 0 to 1.
 */
#include "ui/CardLook.h"

namespace corvane::ui {

namespace {

qreal between(qreal from, qreal to, qreal amount) { return from + (to - from) * amount; }

}  // namespace

QColor CardLook::mix(const QColor& from, const QColor& to, qreal amount) {
  // Every channel, alpha included, is blended as a float and not premultiplied: opaque red halfway
  // to transparent black gives red 0.5 at alpha 0.5.
  return QColor::fromRgbF(
      between(from.redF(), to.redF(), amount), between(from.greenF(), to.greenF(), amount),
      between(from.blueF(), to.blueF(), amount), between(from.alphaF(), to.alphaF(), amount));
}

CardLook CardLook::mix(const CardLook& from, const CardLook& to, qreal amount) {
  // Amounts at or beyond the ends return that end's look, so an overshoot never extrapolates;
  // between them only fill, border and shadow are blended, and any other field of CardLook keeps
  // its default.
  if (amount <= 0) return from;
  if (amount >= 1) return to;
  CardLook look;
  look.fill = mix(from.fill, to.fill, amount);
  look.borderColor = mix(from.borderColor, to.borderColor, amount);
  look.borderWidth = between(from.borderWidth, to.borderWidth, amount);
  look.shadow.color = mix(from.shadow.color, to.shadow.color, amount);
  look.shadow.offset = from.shadow.offset + (to.shadow.offset - from.shadow.offset) * amount;
  look.shadow.blurRadius = between(from.shadow.blurRadius, to.shadow.blurRadius, amount);
  look.shadow.spreadRadius = between(from.shadow.spreadRadius, to.shadow.spreadRadius, amount);
  return look;
}

}  // namespace corvane::ui
