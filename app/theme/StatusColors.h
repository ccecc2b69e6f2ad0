#pragma once
// The signal colours the screens use beyond the palette: failures, warnings, badges.

#include <QColor>

namespace corvane::app {

class StatusColors {
 public:
  StatusColors() = delete;

  static QColor red() { return QColor::fromRgba(0xFFF44336); }
  static QColor redAccent() { return QColor::fromRgba(0xFFFF5252); }
  static QColor lightRed() { return QColor::fromRgba(0xFFE57373); }
  static QColor amber() { return QColor::fromRgba(0xFFFFC107); }
  static QColor green() { return QColor::fromRgba(0xFF4CAF50); }
  static QColor orange() { return QColor::fromRgba(0xFFFF9800); }
};

}  // namespace corvane::app
