#pragma once
// What the barrier of an open modal route covers. Screen readers must neither reach nor be told
// about it, as the pointer cannot reach it either. GUI thread only.

#include <QAccessible>
#include <QWidget>

namespace corvane::ui {

class ModalBarrier {
 public:
  ModalBarrier() = delete;

  // True while `widget` lies under an open route: in the route's host, below the topmost route
  // and not one of the overlays kept above it (the snack bars).
  static bool covers(const QWidget* widget);
  // Enabled and not covered: what a screen reader may press.
  static bool letsThrough(const QWidget* widget);
  // `state` as a screen reader is to hear it: while covered, neither showing nor focusable.
  static QAccessible::State reported(const QWidget* widget, QAccessible::State state);
};

}  // namespace corvane::ui
