#include "PluginRegistrations.h"

namespace corvane::host {

// The web-view sign-in window publishes nothing yet: no OAuth window is registered under its name.
void RegisterDesktopWebviewAuthPlugin(engine::PluginRegistrar*) {}

}  // namespace corvane::host
