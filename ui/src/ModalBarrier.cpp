/*
 * Decides whether an open modal route hides a widget. Walking up to the window, a widget counts as
 * covered when some ancestor has a route open over its parent, unless that ancestor is the route
 * itself or is marked kitOverlay. letsThrough is false for covered widgets, and their accessible
 * state reads as invisible and not focusable.
 */
#include "ui/ModalBarrier.h"

#include "ui/ModalRoute.h"

namespace corvane::ui {

bool ModalBarrier::covers(const QWidget* widget) {
  for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
    const ModalRoute* top = ModalRoute::topmostOver(w->parentWidget());
    // Overlays are raised above every route opened after them (ModalRoute::showOverHost).
    if (top && w != top && !w->property("kitOverlay").toBool()) return true;
  }
  return false;
}

bool ModalBarrier::letsThrough(const QWidget* widget) {
  return widget->isEnabled() && !covers(widget);
}

QAccessible::State ModalBarrier::reported(const QWidget* widget, QAccessible::State state) {
  if (covers(widget)) {
    state.invisible = true;
    state.focusable = false;
  }
  return state;
}

}  // namespace corvane::ui
