// The stub registrations of the four plug-ins that live inside corvane_desk.exe.

#include "PluginRegistrations.h"
#include "StubPluginMarker.h"

namespace corvane::host {

// Each stub only publishes a marker naming its own function under the name the registrar reports,
// so a test can tell which registration ran through which registrar; none of them adds other
// behaviour.
void RegisterCloudFirestorePlugin(engine::PluginRegistrar* registrar) {
  PublishStubMarker("RegisterCloudFirestorePlugin", registrar);
}
void RegisterFirebaseAuthPlugin(engine::PluginRegistrar* registrar) {
  PublishStubMarker("RegisterFirebaseAuthPlugin", registrar);
}
void RegisterFirebaseCorePlugin(engine::PluginRegistrar* registrar) {
  PublishStubMarker("RegisterFirebaseCorePlugin", registrar);
}
void RegisterFirebaseStoragePlugin(engine::PluginRegistrar* registrar) {
  PublishStubMarker("RegisterFirebaseStoragePlugin", registrar);
}

}  // namespace corvane::host
