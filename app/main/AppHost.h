#pragma once
// Where the running application shows itself: the engine's view and the assets folder.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace corvane::app {

struct AppHost {
  QPointer<QWidget> view;
  QString assetsPath;
};

const AppHost& appHost();
void setAppHost(AppHost host);

// Makes `root` the whole content of the engine's view (the root of the user interface).
void runApp(QWidget* root);

}  // namespace corvane::app
