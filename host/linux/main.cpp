// corvane_desk for Linux: starts the engine on data/app.so in the main window and runs until
// the window is closed.

#include <QApplication>

#include "CommandLineArguments.h"
#include "HostProject.h"
#include "HostWindow.h"
#include "PluginRegistrations.h"
#include "SessionBus.h"

int main(int argc, char* argv[]) {
  // The embedded database opens on another thread while Qt starts.
  corvane::host::StartPluginsAhead();
  QApplication application(argc, argv);  // takes Qt's own options out of argv
  corvane::host::connectSessionBusAhead();
  corvane::host::HostWindow window(
      corvane::host::hostProject(corvane::host::argumentsAfterProgramName(argc, argv)));
  if (!window.createTopLevel(QStringLiteral("corvane_desk"), QPoint(10, 10), QSize(1280, 720))) {
    return 1;
  }
  return application.exec();
}
