/*
 * Keeps one process-wide theme, which starts from the standard button styles. install() replaces
 * that theme wholesale and also pushes its tooltip colours into Qt's tooltip palette, while
 * current() returns a reference to the same stored object.
 */
#include "ui/KitTheme.h"

#include <QPalette>
#include <QToolTip>

namespace corvane::ui {

namespace {

KitTheme& currentTheme() {
  // The theme is built on first use, so calling current() before any install() yields the standard
  // theme.
  static KitTheme theme = KitTheme::standard();
  return theme;
}

ButtonStyle standardFilled() {
  ButtonStyle style;
  style.background = QColor(0x0066FF);
  style.foreground = Qt::white;
  style.elevation = 1;
  return style;
}

ButtonStyle standardOutlined() {
  ButtonStyle style;
  style.foreground = QColor(0x0066FF);
  style.borderColor = QColor(0x938F99);
  style.borderWidth = 1;
  return style;
}

ButtonStyle standardText() {
  ButtonStyle style;
  style.foreground = QColor(0x0066FF);
  style.padding = QMargins(12, 8, 12, 8);
  return style;
}

}  // namespace

KitTheme KitTheme::standard() {
  KitTheme theme;
  theme.filledButton = standardFilled();
  theme.outlinedButton = standardOutlined();
  theme.textButton = standardText();
  return theme;
}

const KitTheme& KitTheme::current() { return currentTheme(); }

void KitTheme::install(const KitTheme& theme) {
  // The stored theme is assigned in place, so references returned earlier by current() now read
  // the new values.
  currentTheme() = theme;
  QPalette palette = QToolTip::palette();
  palette.setColor(QPalette::ToolTipBase, theme.tooltipBackground);
  palette.setColor(QPalette::ToolTipText, theme.tooltipText);
  QToolTip::setPalette(palette);
}

}  // namespace corvane::ui
