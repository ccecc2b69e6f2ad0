#pragma once
// Where the running application shows itself: the engine's view and the assets folder.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace corvane::app {

struct AppHost {
  QPointer<QWidget> view;
  QString assetsPath;
  // The engine's way to run work once the first frame is on screen; may be empty.
  std::function<void(std::function<void()>)> afterFirstFrameShown;
};

const AppHost& appHost();
void setAppHost(AppHost host);

// Runs `work` once the first frame is on screen, or at once when the engine gave no way to wait.
void afterFirstFrameShown(std::function<void()> work);

// Makes `root` the whole content of the engine's view (the root of the user interface).
void runApp(QWidget* root);

}  // namespace corvane::app
