/*
 * Publishes the backend's account service; when making it throws, only a line on standard error
 * follows.
 */
#include <exception>

#include "BackendServices.h"
#include "PluginFailure.h"
#include "PluginRegistrations.h"
#include "engine/PluginRegistrar.h"
#include "platform/ServiceNames.h"

namespace corvane::host {

void RegisterFirebaseAuthPlugin(engine::PluginRegistrar* registrar) {
  try {
    registrar->publish<platform::Authentication>(platform::services::kAuthentication,
                                                 backendAuthentication());
    // Reached only when publishing succeeded, so no preparation is queued for a backend that
    // failed.
    registrar->afterFirstFrameShown(prepareBackendForSignIn);
  } catch (const std::exception& error) {
    reportPluginFailure(kFirebaseAuthPlugin, error);
  }
}

}  // namespace corvane::host
