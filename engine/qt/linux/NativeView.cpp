#include "../NativeView.h"

namespace corvane::engine {

// The Linux host lays the widget out inside its own window: nothing native to prepare.
NativeView::NativeView(QWidget* widget) : widget_(widget) {}

NativeView::~NativeView() = default;

NativeWindow NativeView::window() const { return widget_.data(); }

}  // namespace corvane::engine
