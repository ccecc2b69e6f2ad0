// The nine plug-ins' registration functions for the host tests: each records that it was called,
// with which registrar, and where the engine's view was at that moment, and publishes a marker
// through the registrar it was handed.

#include <memory>
#include <string>

#include "PluginRegistrations.h"
#include "TestEngineScript.h"
#include "engine/PluginRegistrar.h"

namespace corvane::host {
namespace {

void RecordRegistration(const char* function, engine::PluginRegistrar* registrar) {
  auto& script = engine::testing::TestEngineScript::Current();
  registrar->publish(registrar->pluginName(), std::make_shared<std::string>(function));
  script.registrations.push_back({function, registrar->pluginName(),
                                  script.view ? GetAncestor(script.view, GA_PARENT) : nullptr});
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
