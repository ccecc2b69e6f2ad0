// corvane_desk for Linux: starts the engine on data/app.so in the main window and runs until
// the window is closed.

#include <QApplication>

#include <unistd.h>

#include "CommandLineArguments.h"
#include "HostProject.h"
#include "HostWindow.h"

namespace {

// The Google sign-in window is a browser engine: it needs contexts shared with the widgets, and
// Chromium's sandbox cannot start for the root user, who gets it switched off explicitly.
void prepareBrowserEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  prepareBrowserEngine();
  QApplication application(argc, argv);  // takes Qt's own options out of argv
  corvane::host::HostWindow window(
      corvane::host::hostProject(corvane::host::argumentsAfterProgramName(argc, argv)));
  if (!window.createTopLevel(QStringLiteral("corvane_desk"), QPoint(10, 10), QSize(1280, 720))) {
    return 1;
  }
  return application.exec();
}
