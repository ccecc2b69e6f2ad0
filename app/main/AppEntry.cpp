// The symbol the engine runs when it has loaded data/app.so.

#include <QCoreApplication>

#include "engine/AppEntry.h"
#include "engine/PluginRegistrar.h"
#include "main/AppHost.h"
#include "main/Startup.h"
#include "services/AppServices.h"

namespace {

// The engine's QApplication lives as long as the engine: the services end with it, the store's
// thread among them. Left to the library's unloading, they would end after Windows has already
// ended every other thread of the exiting process, and joining the store's thread never returns.
void releaseServicesAndHost() {
  corvane::app::installServices({});
  corvane::app::setAppHost({});
}

}  // namespace

extern "C" Q_DECL_EXPORT void corvane_app_main(corvane::engine::AppEntryContext* context) {
  using namespace corvane::app;
  // The arguments the host forwards are deliberately not read.
  installServices(AppServices::fromRegistry(*context->plugins));
  setAppHost(AppHost{context->view, QString::fromStdString(context->assetsPath),
                     context->afterFirstFrameShown});
  qAddPostRoutine(releaseServicesAndHost);
  main();
}
