/*
 * Publishes a newly made local cloud-app object under the cloud-app service name, with no error
 * handling.
 */
#include <memory>

#include "PluginRegistrations.h"
#include "engine/PluginRegistrar.h"
#include "local/LocalCloudApp.h"
#include "platform/ServiceNames.h"

namespace corvane::host {

void RegisterFirebaseCorePlugin(engine::PluginRegistrar* registrar) {
  registrar->publish<platform::CloudApp>(platform::services::kCloudApp,
                                         std::make_shared<platform::local::LocalCloudApp>());
}

}  // namespace corvane::host
