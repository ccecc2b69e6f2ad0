// The nine plug-ins' registration functions for the host tests, whichever engine they run on:
// each publishes, under its plug-in's name, a marker that names the function, through the
// registrar it was handed.

#include <memory>
#include <string>

#include "PluginRegistrations.h"
#include "engine/PluginRegistrar.h"

namespace corvane::host {
namespace {

void RecordRegistration(const char* function, engine::PluginRegistrar* registrar) {
  registrar->publish(registrar->pluginName(), std::make_shared<std::string>(function));
}

}  // namespace

void RegisterCloudFirestorePlugin(engine::PluginRegistrar* registrar) {
  RecordRegistration("RegisterCloudFirestorePlugin", registrar);
}
void RegisterDesktopWebviewAuthPlugin(engine::PluginRegistrar* registrar) {
  RecordRegistration("RegisterDesktopWebviewAuthPlugin", registrar);
}
void RegisterFirebaseAuthPlugin(engine::PluginRegistrar* registrar) {
  RecordRegistration("RegisterFirebaseAuthPlugin", registrar);
}
void RegisterFirebaseCorePlugin(engine::PluginRegistrar* registrar) {
  RecordRegistration("RegisterFirebaseCorePlugin", registrar);
}
void RegisterFirebaseStoragePlugin(engine::PluginRegistrar* registrar) {
  RecordRegistration("RegisterFirebaseStoragePlugin", registrar);
}
void RegisterPermissionHandlerPlugin(engine::PluginRegistrar* registrar) {
  RecordRegistration("RegisterPermissionHandlerPlugin", registrar);
}
void RegisterPrintingPlugin(engine::PluginRegistrar* registrar) {
  RecordRegistration("RegisterPrintingPlugin", registrar);
}
void RegisterSharePlusPlugin(engine::PluginRegistrar* registrar) {
  RecordRegistration("RegisterSharePlusPlugin", registrar);
}
void RegisterUrlLauncherPlugin(engine::PluginRegistrar* registrar) {
  RecordRegistration("RegisterUrlLauncherPlugin", registrar);
}

}  // namespace corvane::host
