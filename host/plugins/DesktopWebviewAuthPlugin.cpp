#include <QCoreApplication>

#include "PluginRegistrations.h"
#include "corvane/DeploymentSettings.h"
#include "engine/PluginRegistrar.h"
#include "local/BrowserLibrary.h"
#include "local/OnDemandOAuthWindow.h"
#include "platform/ServiceNames.h"

namespace corvane::host {

void RegisterDesktopWebviewAuthPlugin(engine::PluginRegistrar* registrar) {
  // The browser library sits in data/ beside app.so, as the engine resolves it.
  const QString library = QCoreApplication::applicationDirPath() + QStringLiteral("/data/") +
                          QString::fromLatin1(platform::local::kBrowserLibraryFile);
  registrar->publish<platform::OAuthWindow>(
      platform::services::kOAuthWindow,
      std::make_shared<platform::local::OnDemandOAuthWindow>(
          library, QString::fromUtf8(deployment::kOAuthProviderHost)));
}

}  // namespace corvane::host
