#pragma once
// The application's look as one value: colours, font family, text styles, the card look and the
// kit's default looks (fields, buttons, messages, dialogs). `applyTo` makes it the look of the
// whole application. GUI thread only.

#include <QApplication>
#include <QPalette>
#include <QString>

#include "theme/ColorScheme.h"
#include "ui/BoxDecoration.h"
#include "ui/KitTheme.h"
#include "ui/TextStyle.h"

namespace corvane::app {

struct ThemeData {
  ColorScheme colorScheme;
  QColor scaffoldBackground;
  QColor primaryColor;
  QString fontFamily;
  ui::TextStyle displayLarge;
  ui::TextStyle displayMedium;
  ui::TextStyle headlineMedium;
  ui::TextStyle bodyLarge;
  ui::TextStyle bodyMedium;
  ui::BoxDecoration card;
  ui::KitTheme kit;

  // The Qt palette of these colours (window, text, inputs, menus, highlights, tooltips).
  QPalette palette() const;
  // Sets the application's style, palette and font and installs `kit` as the kit's defaults.
  void applyTo(QApplication& application) const;
};

}  // namespace corvane::app
