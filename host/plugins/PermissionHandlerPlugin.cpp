#include "PluginRegistrations.h"

namespace corvane::host {

// The application asks for no permission; the plug-in has nothing to offer.
void RegisterPermissionHandlerPlugin(engine::PluginRegistrar*) {}

}  // namespace corvane::host
