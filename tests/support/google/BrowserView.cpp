/*
 * Finds a web engine view among a window's descendants by its Qt class name, so the tests need no
 * link to that engine.
 */
#include "BrowserView.h"

#include <QWidget>

#include <algorithm>

namespace corvane::platform::local::testing {

bool hasBrowserView(const QWidget* window) {
  const QList<QWidget*> children = window->findChildren<QWidget*>();
  return std::any_of(children.begin(), children.end(),
                     [](const QWidget* child) { return child->inherits("QWebEngineView"); });
}

}  // namespace corvane::platform::local::testing
