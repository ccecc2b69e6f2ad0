#pragma once
// The nine native plug-ins' registration functions, each taking the registrar the engine hands
// out for the plug-in's name. Standard C++ only.

namespace corvane::engine {
class Engine;
class PluginRegistrar;
}  // namespace corvane::engine

namespace corvane::host {

// Registrar names, in the order the host registers the plug-ins.
inline constexpr const char* kCloudFirestorePlugin = "CloudFirestorePluginCApi";
inline constexpr const char* kDesktopWebviewAuthPlugin = "DesktopWebviewAuthPlugin";
inline constexpr const char* kFirebaseAuthPlugin = "FirebaseAuthPluginCApi";
inline constexpr const char* kFirebaseCorePlugin = "FirebaseCorePluginCApi";
inline constexpr const char* kFirebaseStoragePlugin = "FirebaseStoragePluginCApi";
inline constexpr const char* kPermissionHandlerPlugin = "PermissionHandlerWindowsPlugin";
inline constexpr const char* kPrintingPlugin = "PrintingPlugin";
inline constexpr const char* kSharePlusPlugin = "SharePlusWindowsPluginCApi";
inline constexpr const char* kUrlLauncherPlugin = "UrlLauncherWindows";

void RegisterCloudFirestorePlugin(engine::PluginRegistrar* registrar);
void RegisterDesktopWebviewAuthPlugin(engine::PluginRegistrar* registrar);
void RegisterFirebaseAuthPlugin(engine::PluginRegistrar* registrar);
void RegisterFirebaseCorePlugin(engine::PluginRegistrar* registrar);
void RegisterFirebaseStoragePlugin(engine::PluginRegistrar* registrar);
void RegisterPermissionHandlerPlugin(engine::PluginRegistrar* registrar);
void RegisterPrintingPlugin(engine::PluginRegistrar* registrar);
void RegisterSharePlusPlugin(engine::PluginRegistrar* registrar);
void RegisterUrlLauncherPlugin(engine::PluginRegistrar* registrar);

// Registers the nine plug-ins with the engine, in the fixed order above.
void RegisterAllPlugins(engine::Engine* engine);

// Starts, on threads of their own, the plug-ins' slow preparations that registering them would
// otherwise wait for (the embedded database's opening), so that they overlap the start of the UI.
// For the process's main thread, before the application object exists; calling it is optional.
void StartPluginsAhead();

}  // namespace corvane::host
