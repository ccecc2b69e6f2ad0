#pragma once
// Everything a TextField shows around its text, as one value: the theme gives the default
// (KitTheme::current().inputDecoration) and a screen copies it and sets its label, hint and
// icons, or changes the look for one form.

#include <QColor>
#include <QMargins>
#include <QString>

namespace corvane::ui {

struct InputDecoration {
  QString labelText;   // floating label; empty: none, the hint shows at rest
  QString hintText;    // shown while the field is empty and focused (or always without a label)
  QString prefixIcon;  // glyph in front of the text; empty: none
  QString suffixIcon;  // glyph after the text; empty: none (TextField::setSuffixAction makes it a
                       // button)

  bool filled = false;
  QColor fillColor = Qt::transparent;
  QColor borderColor = QColor(255, 255, 255, 97);
  qreal borderWidth = 1;
  QColor focusedBorderColor = QColor(0x0066FF);
  qreal focusedBorderWidth = 2;
  qreal borderRadius = 4;

  QColor labelColor = QColor(0xB0B0B0);
  QColor hintColor = QColor(0x707070);
  QColor textColor = Qt::white;
  QColor prefixIconColor = QColor(0xB0B0B0);
  QColor suffixIconColor = QColor(0xB0B0B0);
  qreal iconSize = 24;

  QMargins contentPadding{12, 16, 12, 16};  // between the border and the text
  qreal fontPixelSize = 16;

  // The current theme's default look (KitTheme::current().inputDecoration).
  static InputDecoration themed();

  friend bool operator==(const InputDecoration&, const InputDecoration&) = default;
};

}  // namespace corvane::ui
