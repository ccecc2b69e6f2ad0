#pragma once
// The one colour of the settings section beyond the application's palette.

#include <QColor>

namespace corvane::app {

class SettingsPalette {
 public:
  SettingsPalette() = delete;

  // The failure texts of the section: the error view and a failed save's result line.
  static QColor redAccent() { return QColor::fromRgba(0xFFFF5252); }
};

}  // namespace corvane::app
