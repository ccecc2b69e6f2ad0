/*
 * Keeps the single AppHost in a function-local static that `setAppHost` replaces as a whole, and
 * uses it to defer work and to mount the root widget. `runApp` empties the view's layout before
 * adding the new root, withdrawing each old widget from StillShown and deleting it later.
 */
#include "main/AppHost.h"

#include <QVBoxLayout>

#include "ui/StillShown.h"

namespace corvane::app {

namespace {
AppHost& currentHost() {
  static AppHost host;
  return host;
}
}  // namespace

const AppHost& appHost() { return currentHost(); }

void setAppHost(AppHost host) { currentHost() = std::move(host); }

void afterFirstFrameShown(std::function<void()> work) {
  if (const auto& defer = currentHost().afterFirstFrameShown) {
    defer(std::move(work));
  } else {
    work();
  }
}

void runApp(QWidget* root) {
  QWidget* view = currentHost().view;
  if (!view) {
    // With no view to hold it, the root would have no owner, so it is deleted.
    delete root;
    return;
  }
  auto* layout = qobject_cast<QVBoxLayout*>(view->layout());
  if (!layout) {
    layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  while (QLayoutItem* previous = layout->takeAt(0)) {
    if (QWidget* widget = previous->widget()) {
      ui::StillShown::withdraw(widget);
      widget->deleteLater();
    }
    delete previous;
  }
  layout->addWidget(root);
  root->show();
}

}  // namespace corvane::app
