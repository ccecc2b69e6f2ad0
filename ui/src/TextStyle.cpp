/*
 * Turns a TextStyle into a font and palette; a size or weight of zero or less, zero spacing or an
 * invalid colour leaves the base font's or the widget's own value.
 */
#include "ui/TextStyle.h"

#include <QPalette>

namespace corvane::ui {

QFont TextStyle::font(const QFont& base) const {
  QFont font = base;
  if (pixelSize > 0) font.setPixelSize(qRound(pixelSize));
  if (weight > 0) font.setWeight(static_cast<QFont::Weight>(weight));
  if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
}

void TextStyle::applyTo(QWidget* widget) const {
  widget->setFont(font(widget->font()));
  if (!color.isValid()) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  widget->setPalette(palette);
}

}  // namespace corvane::ui
