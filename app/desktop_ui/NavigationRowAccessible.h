#pragma once
// What a screen reader sees of the sidebar: each section row is a tab of the section tab list,
// named by its title, selected while its section is shown, whose press action switches to it
// exactly as a click does; under an open dialog or sheet it is out of reach. GUI thread only.

#include "ui/ButtonAccessible.h"

namespace corvane::app {

class NavigationRow;

class NavigationRowAccessible : public ui::ButtonAccessible {
 public:
  explicit NavigationRowAccessible(NavigationRow* row);

  // Makes Qt's accessibility give every NavigationRow this interface, and the section list
  // (a widget named kSectionListName) the tab-list role. Idempotent.
  static void install();
  static inline const char* const kSectionListName = "sectionTabList";

  QString text(QAccessible::Text kind) const override;
  QAccessible::State state() const override;

 private:
  NavigationRow* row() const;
};

}  // namespace corvane::app
