#pragma once
// What the barrier of an open modal route covers. Screen readers must neither reach nor be told
// about it, as the pointer cannot reach it either. GUI thread only.

#include <QWidget>

namespace corvane::ui {

class ModalBarrier {
 public:
  ModalBarrier() = delete;

  // True while `widget` lies under an open route: in the route's host, below the topmost route
  // and not one of the overlays kept above it (the snack bars).
  static bool covers(const QWidget* widget);
};

}  // namespace corvane::ui
