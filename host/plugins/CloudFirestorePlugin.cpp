/*
 * Starts the backend's opening early and publishes its document database; when the backend cannot
 * be opened the failure is reported and, for a store error, published in place of the database.
 */
#include <exception>

#include "BackendServices.h"
#include "PluginFailure.h"
#include "PluginRegistrations.h"
#include "engine/PluginRegistrar.h"
#include "local/StoreDiagnosis.h"
#include "platform/ServiceNames.h"

namespace corvane::host {

void StartPluginsAhead() { startOpeningBackend(); }

void RegisterCloudFirestorePlugin(engine::PluginRegistrar* registrar) {
  try {
    registrar->publish<platform::DocumentDatabase>(platform::services::kDocumentDatabase,
                                                   backendDocumentDatabase());
  } catch (const platform::local::StoreOpenError& error) {
    reportPluginFailure(kCloudFirestorePlugin, error);
    // The error's diagnosis goes out under its own service name instead of the database.
    registrar->publish<platform::StoreOpenFailure>(
        platform::services::kStoreOpenFailure,
        std::make_shared<platform::StoreOpenFailure>(error.failure()));
  } catch (const std::exception& error) {
    reportPluginFailure(kCloudFirestorePlugin, error);
  }
}

}  // namespace corvane::host
