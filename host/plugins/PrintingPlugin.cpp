#include "PluginRegistrations.h"

namespace corvane::host {

// Printing publishes nothing yet: no printing service is registered under its name.
void RegisterPrintingPlugin(engine::PluginRegistrar*) {}

}  // namespace corvane::host
