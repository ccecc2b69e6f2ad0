#pragma once
// Finds a window that opened on its own (a dialog over the screen under test). GUI thread only.

#include <QApplication>
#include <QWidget>

namespace corvane::test {

// A visible top-level window of type T, null when none shows.
template <typename T>
T* visibleWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<T*>(window); found && found->isVisible()) return found;
  }
  return nullptr;
}

}  // namespace corvane::test
