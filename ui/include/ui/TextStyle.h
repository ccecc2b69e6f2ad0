#pragma once
// A text look: colour, size, weight and letter spacing. Unset parts keep the widget's own.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace corvane::ui {

struct TextStyle {
  QColor color;             // invalid: keep the widget's text colour
  qreal pixelSize = 0;      // 0: keep the font's size
  int weight = 0;           // QFont::Weight value; 0: keep the font's weight
  qreal letterSpacing = 0;  // extra pixels between letters

  // `base` changed by this style.
  QFont font(const QFont& base) const;
  // Sets the widget's font and its text colour (WindowText and Text roles).
  void applyTo(QWidget* widget) const;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace corvane::ui
