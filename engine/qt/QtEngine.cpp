#include "QtEngine.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QTimer>

namespace corvane::engine {

namespace {

QWidget* firstFocusableChild(QWidget* window) {
  for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
       widget = widget->nextInFocusChain()) {
    if (window->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled() &&
        (widget->focusPolicy() & Qt::TabFocus)) {
      return widget;
    }
  }
  return nullptr;
}

}  // namespace

QtEngine::QtEngine(QString assetsPath)
    : fonts_(QDir(assetsPath).filePath(QStringLiteral("fonts"))) {
  context_.plugins = &registry_;
  context_.assetsPath = assetsPath.toStdString();
  context_.afterFirstFrameShown = [this](std::function<void()> work) {
    registry_.afterFirstFrameShown(std::move(work));
  };
  frames_.setFirstShownCallback([this] {
    focusTheFirstShownPage();
    registry_.firstFrameShown();
  });
}

void QtEngine::startApplication(AppEntryPoint entry, QWidget* view,
                                std::vector<std::string> arguments) {
  view_ = view;
  context_.view = view;
  context_.arguments = std::move(arguments);
  frames_.watch(view);
  QTimer::singleShot(0, this, [this, entry] { runEntryPoint(entry); });
}

void QtEngine::runEntryPoint(AppEntryPoint entry) {
  entry(&context_);
  frames_.applicationStarted();
}

void QtEngine::focusTheFirstShownPage() {
  // When Qt activates a window it gives the keyboard focus to the window's focus child, or to its
  // first focusable one. The Windows host gives its view the focus while its own window is still
  // hidden, before the first page's widgets are shown: that is done again once they are.
  if (!view_ || !view_->isActiveWindow() || QApplication::focusWidget()) return;
  QWidget* child = view_->focusWidget();
  if (!child || !child->isVisible()) child = firstFocusableChild(view_);
  if (child) child->setFocus(Qt::ActiveWindowFocusReason);
}

void QtEngine::forceRedraw() { frames_.requestFrame(); }

void QtEngine::setNextFrameCallback(std::function<void()> callback) {
  frames_.setCallback(std::move(callback));
}

void QtEngine::reloadSystemFonts() {
  fonts_.reload();
  repolishView();
}

void QtEngine::repolishView() {
  if (!view_) return;
  QList<QWidget*> widgets = view_->findChildren<QWidget*>();
  widgets.prepend(view_.data());
  for (QWidget* widget : std::as_const(widgets)) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->updateGeometry();
    widget->update();
  }
  frames_.requestFrame();
}

PluginRegistrar* QtEngine::registrarForPlugin(const std::string& pluginName) {
  return registry_.registrarFor(pluginName);
}

}  // namespace corvane::engine
