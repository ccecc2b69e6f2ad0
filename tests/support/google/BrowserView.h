#pragma once
// The tests do not link the web engine either: they know its view by its class name.

class QWidget;

namespace corvane::platform::local::testing {

// Whether `window` holds a web engine view.
bool hasBrowserView(const QWidget* window);

}  // namespace corvane::platform::local::testing
