#include "QtEngineView.h"

namespace corvane::engine {

QtEngineView::QtEngineView(int width, int height) : widget_(new QWidget) {
  widget_->setObjectName(QStringLiteral("engineView"));
  widget_->resize(width, height);
}

QtEngineView::~QtEngineView() { delete widget_.data(); }

}  // namespace corvane::engine
