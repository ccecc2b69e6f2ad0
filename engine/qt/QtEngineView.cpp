/*
 * Creates the view widget at the requested size and wraps it in the platform's NativeView.
 */
#include "QtEngineView.h"

namespace corvane::engine {

QtEngineView::QtEngineView(int width, int height) : widget_(new QWidget) {
  widget_->setObjectName(QStringLiteral("engineView"));
  widget_->resize(width, height);
  native_ = std::make_unique<NativeView>(widget_.data());
}

QtEngineView::~QtEngineView() {
  // The widget goes first because NativeView must outlive it; if the host already deleted it, the
  // QPointer is null and delete does nothing.
  delete widget_.data();
  native_.reset();
}

}  // namespace corvane::engine
