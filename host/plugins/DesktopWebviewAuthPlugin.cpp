#include "PluginRegistrations.h"
#include "corvane/DeploymentSettings.h"
#include "engine/PluginRegistrar.h"
#include "local/WebEngineOAuthWindow.h"
#include "platform/ServiceNames.h"

namespace corvane::host {

void RegisterDesktopWebviewAuthPlugin(engine::PluginRegistrar* registrar) {
  registrar->publish<platform::OAuthWindow>(platform::services::kOAuthWindow,
                                            std::make_shared<platform::local::WebEngineOAuthWindow>(
                                                QString::fromUtf8(deployment::kOAuthProviderHost)));
}

}  // namespace corvane::host
