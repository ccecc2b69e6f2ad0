#include "QtEngine.h"

#include <QDir>
#include <QStyle>
#include <QTimer>

namespace corvane::engine {

QtEngine::QtEngine(QString assetsPath)
    : fonts_(QDir(assetsPath).filePath(QStringLiteral("fonts"))) {
  context_.plugins = &registry_;
  context_.assetsPath = assetsPath.toStdString();
  context_.afterFirstFrameShown = [this](std::function<void()> work) {
    registry_.afterFirstFrameShown(std::move(work));
  };
  frames_.setFirstShownCallback([this] { registry_.firstFrameShown(); });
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
