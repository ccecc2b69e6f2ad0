#pragma once
// The look of a Button as one value. `filled()`, `outlined()` and `text()` give the current
// theme's defaults for the three kinds; a screen copies one and changes what its Part asks.

#include <QColor>
#include <QFont>
#include <QMargins>

namespace corvane::ui {

struct ButtonStyle {
  QColor background = Qt::transparent;
  QColor foreground = Qt::white;  // label and icon
  QColor borderColor = Qt::transparent;
  qreal borderWidth = 0;
  qreal borderRadius = 20;
  QMargins padding{24, 10, 24, 10};
  int minimumHeight = 40;
  qreal elevation = 0;  // 0: no shadow
  QColor shadowColor = QColor(0, 0, 0, 77);
  qreal fontPixelSize = 14;
  int fontWeight = QFont::Medium;
  qreal letterSpacing = 0;
  QColor disabledBackground = QColor(255, 255, 255, 31);  // used when background is not transparent
  QColor disabledForeground = QColor(255, 255, 255, 97);
  QColor busyIndicatorColor = Qt::white;

  static ButtonStyle filled();
  static ButtonStyle outlined();
  static ButtonStyle text();

  friend bool operator==(const ButtonStyle&, const ButtonStyle&) = default;
};

}  // namespace corvane::ui
