#pragma once
// How an animated card's panel looks in one state: fill, border and its one shadow. `mix`
// blends two looks for the transitions between states.

#include <QColor>
#include <optional>

#include "ui/BoxShadow.h"

namespace corvane::ui {

struct CardLook {
  QColor fill = Qt::transparent;
  QColor borderColor = Qt::transparent;
  qreal borderWidth = 0;
  BoxShadow shadow;

  // `from` at 0, `to` at 1; colours blend channel by channel, widths and shadows in proportion.
  static CardLook mix(const CardLook& from, const CardLook& to, qreal amount);
  static QColor mix(const QColor& from, const QColor& to, qreal amount);

  friend bool operator==(const CardLook&, const CardLook&) = default;
};

// The three looks of a card; where both apply, pressed wins over hovered.
struct CardLooks {
  CardLook idle;
  CardLook hovered;
  CardLook pressed;
  qreal borderRadius = 16;
  // The pressed look while the card is not hovered, for a card whose frame keeps its hovered
  // width and shadow only while hovered; none: `pressed` either way.
  std::optional<CardLook> pressedUnhovered;
};

}  // namespace corvane::ui
