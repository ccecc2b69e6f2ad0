#include "PluginRegistrations.h"

namespace corvane::host {

// The application shares nothing; the plug-in has nothing to offer.
void RegisterSharePlusPlugin(engine::PluginRegistrar*) {}

}  // namespace corvane::host
