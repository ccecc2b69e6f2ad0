/*
 * Gives screen readers a tab view of the sidebar. It installs, once, a factory that wraps each
 * NavigationRow and the named section list. The row interface reports the subtitle as the
 * description and turns the row's check state into tab selection.
 */
#include "desktop_ui/NavigationRowAccessible.h"

#include "desktop_ui/NavigationRow.h"

namespace corvane::app {

namespace {

QAccessibleInterface* sidebarInterface(const QString& className, QObject* object) {
  // This matches the class name that Qt's meta-object reports, which includes the namespace.
  if (className == QLatin1String("corvane::app::NavigationRow")) {
    return new NavigationRowAccessible(static_cast<NavigationRow*>(object));
  }
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget && widget->objectName() == QLatin1String(NavigationRowAccessible::kSectionListName)) {
    return new QAccessibleWidget(widget, QAccessible::PageTabList);
  }
  // Returning null lets Qt choose the interface for every other object.
  return nullptr;
}

}  // namespace

NavigationRowAccessible::NavigationRowAccessible(NavigationRow* row)
    : ui::ButtonAccessible(row, QAccessible::PageTab) {}

void NavigationRowAccessible::install() {
  // A function-local static runs the lambda only on the first call.
  static const bool installed = [] {
    QAccessible::installFactory(sidebarInterface);
    return true;
  }();
  (void)installed;
}

NavigationRow* NavigationRowAccessible::row() const {
  return static_cast<NavigationRow*>(widget());
}

QString NavigationRowAccessible::text(QAccessible::Text kind) const {
  // An explicitly set description wins; otherwise the subtitle describes the tab.
  if (kind == QAccessible::Description && row()->accessibleDescription().isEmpty())
    return row()->subtitle();
  return ui::ButtonAccessible::text(kind);
}

QAccessible::State NavigationRowAccessible::state() const {
  QAccessible::State state = ui::ButtonAccessible::state();
  // A tab is selected, not checked: the check state only carries the selection inside the row.
  state.checkable = false;
  state.checked = false;
  state.selectable = true;
  state.selected = row()->isSelected();
  return state;
}

}  // namespace corvane::app
