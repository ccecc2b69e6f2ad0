#pragma once
// One line of the shell's table of sections: its sidebar row and how its screen is made.

#include <QWidget>

#include <functional>

#include "desktop_ui/NavigationItem.h"
#include "desktop_ui/SectionContext.h"

namespace corvane::app {

struct Section {
  NavigationItem item;
  // Makes the section's screen afresh; the shell takes ownership of it.
  std::function<QWidget*(const SectionContext&)> create;
};

}  // namespace corvane::app
