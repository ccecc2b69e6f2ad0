/*
 * Publishes the sign-in window service, a system-browser window set up with the deployment's
 * provider host and token URL; unlike the backend plug-ins it catches no exceptions.
 */
#include "PluginRegistrations.h"
#include "corvane/DeploymentSettings.h"
#include "engine/PluginRegistrar.h"
#include "local/SystemBrowserOAuthWindow.h"
#include "platform/ServiceNames.h"

namespace corvane::host {

void RegisterDesktopWebviewAuthPlugin(engine::PluginRegistrar* registrar) {
  registrar->publish<platform::OAuthWindow>(
      platform::services::kOAuthWindow, std::make_shared<platform::local::SystemBrowserOAuthWindow>(
                                            QString::fromUtf8(deployment::kOAuthProviderHost),
                                            QUrl(QString::fromUtf8(deployment::kOAuthTokenUrl))));
}

}  // namespace corvane::host
