/*
 * Registers the nine native plug-ins with an engine, in a fixed order.
 */
#include "PluginRegistrations.h"

#include "engine/EngineViewController.h"

namespace corvane::host {

// engine must be non-null; each call creates that plug-in's registrar on first request, so the
// registry records plug-ins in the order of these calls.
void RegisterAllPlugins(engine::Engine* engine) {
  RegisterCloudFirestorePlugin(engine->registrarForPlugin(kCloudFirestorePlugin));
  RegisterDesktopWebviewAuthPlugin(engine->registrarForPlugin(kDesktopWebviewAuthPlugin));
  RegisterFirebaseAuthPlugin(engine->registrarForPlugin(kFirebaseAuthPlugin));
  RegisterFirebaseCorePlugin(engine->registrarForPlugin(kFirebaseCorePlugin));
  RegisterFirebaseStoragePlugin(engine->registrarForPlugin(kFirebaseStoragePlugin));
  RegisterPermissionHandlerPlugin(engine->registrarForPlugin(kPermissionHandlerPlugin));
  RegisterPrintingPlugin(engine->registrarForPlugin(kPrintingPlugin));
  RegisterSharePlusPlugin(engine->registrarForPlugin(kSharePlusPlugin));
  RegisterUrlLauncherPlugin(engine->registrarForPlugin(kUrlLauncherPlugin));
}

}  // namespace corvane::host
