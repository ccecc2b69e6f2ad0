#pragma once
// The palette roles every screen draws with (ARGB values of the design).

#include <QColor>

namespace corvane::app {

class AppPalette {
 public:
  AppPalette() = delete;

  static QColor background() { return QColor::fromRgba(0xFF0A0A1A); }
  static QColor gradientMiddle() { return QColor::fromRgba(0xFF1A0A2E); }
  // Also the background of every dialog, bottom sheet and drop-down menu.
  static QColor surface() { return QColor::fromRgba(0xFF16213E); }
  static QColor primaryBlue() { return QColor::fromRgba(0xFF0066FF); }
  static QColor cyanAccent() { return QColor::fromRgba(0xFF00F5FF); }
  static QColor error() { return QColor::fromRgba(0xFFCF6679); }
  static QColor secondaryText() { return QColor::fromRgba(0xFFB0B0B0); }
  static QColor mutedText() { return QColor::fromRgba(0xFF707070); }
};

// The colour with its alpha replaced by an opacity 0..1, rounded to one byte as the design
// tools store it.
inline QColor withOpacity(QColor colour, qreal opacity) {
  colour.setAlpha(qRound(opacity * 255));
  return colour;
}

}  // namespace corvane::app
