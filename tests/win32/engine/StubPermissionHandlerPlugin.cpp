// The stub registration of a plug-in that ships as a library of its own.

#include "PluginRegistrations.h"
#include "StubPluginMarker.h"

namespace corvane::host {

void RegisterPermissionHandlerPlugin(engine::PluginRegistrar* registrar) {
  PublishStubMarker("RegisterPermissionHandlerPlugin", registrar);
}

}  // namespace corvane::host
