// The symbol the engine runs when it has loaded data/app.so.

#include <QtGlobal>

#include "engine/AppEntry.h"
#include "engine/PluginRegistrar.h"
#include "main/AppHost.h"
#include "main/Startup.h"
#include "services/AppServices.h"

extern "C" Q_DECL_EXPORT void corvane_app_main(corvane::engine::AppEntryContext* context) {
  using namespace corvane::app;
  // The arguments the host forwards are deliberately not read.
  installServices(AppServices::fromRegistry(*context->plugins));
  setAppHost(AppHost{context->view, QString::fromStdString(context->assetsPath),
                     context->afterFirstFrameShown});
  main();
}
