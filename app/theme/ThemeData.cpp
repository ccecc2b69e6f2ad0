#include "theme/ThemeData.h"

#include <QStyleFactory>

namespace corvane::app {

QPalette ThemeData::palette() const {
  QPalette p;
  const ColorScheme& c = colorScheme;
  p.setColor(QPalette::Window, scaffoldBackground);
  p.setColor(QPalette::WindowText, c.onBackground);
  p.setColor(QPalette::Base, c.surface);
  p.setColor(QPalette::AlternateBase, c.background);
  p.setColor(QPalette::Text, c.onSurface);
  p.setColor(QPalette::Button, c.surface);
  p.setColor(QPalette::ButtonText, c.onSurface);
  p.setColor(QPalette::BrightText, c.error);
  p.setColor(QPalette::Highlight, c.primary);
  p.setColor(QPalette::HighlightedText, c.onPrimary);
  p.setColor(QPalette::Link, c.secondary);
  p.setColor(QPalette::PlaceholderText, kit.inputDecoration.hintColor);
  p.setColor(QPalette::ToolTipBase, kit.tooltipBackground);
  p.setColor(QPalette::ToolTipText, kit.tooltipText);
  QColor disabledText = c.onSurface;
  disabledText.setAlphaF(0.38);
  p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
  p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
  return p;
}

void ThemeData::applyTo(QApplication& application) const {
  // Fusion draws every standard widget from the palette on every platform.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
    application.setStyle(fusion);
  application.setPalette(palette());
  QFont font(fontFamily);
  font.setPixelSize(14);
  // Hinted vertically only, as Linux desktops hint by default, so that glyphs keep the widths
  // the font designs on every system: hinted fully (FreeType's choice on Windows) they round to
  // whole pixels, and the same text lays out wider there.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  application.setFont(font);
  ui::KitTheme::install(kit);
}

}  // namespace corvane::app
