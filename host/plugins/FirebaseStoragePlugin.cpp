/*
 * Publishes the backend's object storage; if the backend cannot be opened, the failure is written
 * to standard error and no storage service is published.
 */
#include <exception>

#include "BackendServices.h"
#include "PluginFailure.h"
#include "PluginRegistrations.h"
#include "engine/PluginRegistrar.h"
#include "platform/ServiceNames.h"

namespace corvane::host {

void RegisterFirebaseStoragePlugin(engine::PluginRegistrar* registrar) {
  try {
    registrar->publish<platform::ObjectStorage>(platform::services::kObjectStorage,
                                                backendObjectStorage());
  } catch (const std::exception& error) {
    reportPluginFailure(kFirebaseStoragePlugin, error);
  }
}

}  // namespace corvane::host
