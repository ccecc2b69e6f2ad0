#pragma once
// The kit's default looks. Widgets read `current()` when they are made; the application's theme
// installs its own values once at start-up, before the first screen. GUI thread only.

#include <QColor>
#include <QFont>

#include "ui/ButtonStyle.h"
#include "ui/InputDecoration.h"

namespace corvane::ui {

struct KitTheme {
  InputDecoration inputDecoration;
  ButtonStyle filledButton;
  ButtonStyle outlinedButton;
  ButtonStyle textButton;

  QColor snackBarBackground = QColor(0x323232);
  QColor snackBarText = Qt::white;
  QColor snackBarAction = QColor(0x90CAF9);
  QColor dialogBackground = QColor(0x424242);
  QColor barrierColor = QColor(0, 0, 0, 138);
  QColor progressColor = QColor(0x0066FF);
  QColor tooltipBackground = QColor(255, 255, 255, 230);
  QColor tooltipText = Qt::black;

  // The defaults of a kit without a theme.
  static KitTheme standard();
  static const KitTheme& current();
  // Makes `theme` the current one and gives tooltips its colours.
  static void install(const KitTheme& theme);
};

}  // namespace corvane::ui
