/*
 * Exposes a Navigator to accessibility clients with only its reachable children. Every query
 * rebuilds that list from the widget's current children, so childCount, child and indexOfChild
 * agree with one another at the moment of each call.
 */
#include "NavigatorAccessible.h"

#include "ui/ModalBarrier.h"
#include "ui/Navigator.h"

namespace corvane::ui {

NavigatorAccessible::NavigatorAccessible(Navigator* navigator) : QAccessibleWidget(navigator) {}

QList<QWidget*> NavigatorAccessible::reachableChildren() const {
  QList<QWidget*> reachable;
  for (QObject* child : widget()->children()) {
    auto* shown = qobject_cast<QWidget*>(child);
    // Child top-level windows and widgets under a ModalBarrier are left out. QObjects that are not
    // widgets fail the cast and are dropped too.
    if (shown && !shown->isWindow() && !ModalBarrier::covers(shown)) reachable.append(shown);
  }
  return reachable;
}

int NavigatorAccessible::childCount() const { return reachableChildren().size(); }

QAccessibleInterface* NavigatorAccessible::child(int index) const {
  const QList<QWidget*> reachable = reachableChildren();
  if (index < 0 || index >= reachable.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(reachable.at(index));
}

int NavigatorAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  return reachableChildren().indexOf(qobject_cast<QWidget*>(child->object()));
}

}  // namespace corvane::ui
