#pragma once
// The theme's colour roles, each with the colour of what is drawn on it.

#include <QColor>

namespace corvane::app {

struct ColorScheme {
  bool dark = true;
  QColor primary, onPrimary;
  QColor secondary, onSecondary;
  QColor error, onError;
  QColor surface, onSurface;
  QColor background, onBackground;

  friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

}  // namespace corvane::app
