#pragma once
// One section of the navigation shell as its sidebar row shows it.

#include <QString>

namespace corvane::app {

struct NavigationItem {
  QString icon;        // glyph shown while the row is not selected (the outlined form)
  QString activeIcon;  // glyph shown while it is selected (the filled form)
  QString title;
  QString subtitle;
};

}  // namespace corvane::app
