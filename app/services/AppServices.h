#pragma once
// The platform services the application runs on, looked up once by name from the engine's
// plug-in registry. Screens reach them through services(); tests install their own.

#include <memory>

#include "platform/Authentication.h"
#include "platform/Clock.h"
#include "platform/CloudApp.h"
#include "platform/DesktopServices.h"
#include "platform/DocumentDatabase.h"
#include "platform/FilePicker.h"
#include "platform/OAuthWindow.h"
#include "platform/ObjectStorage.h"
#include "platform/Printing.h"
#include "platform/StoreOpenFailure.h"

namespace corvane::engine {
class PluginRegistry;
}

namespace corvane::app {

struct AppServices {
  std::shared_ptr<platform::DocumentDatabase> database;
  std::shared_ptr<platform::Authentication> auth;
  std::shared_ptr<platform::CloudApp> cloudApp;
  std::shared_ptr<platform::ObjectStorage> storage;
  std::shared_ptr<platform::DesktopServices> desktop;
  std::shared_ptr<platform::FilePicker> filePicker;
  std::shared_ptr<platform::OAuthWindow> oauthWindow;  // null where no sign-in window exists
  std::shared_ptr<platform::Printing> printing;        // null where nothing can print
  // Set instead of the database and the accounts when their file could not open.
  std::shared_ptr<platform::StoreOpenFailure> storeFailure;
  // Tests replace it to set the time.
  std::shared_ptr<platform::Clock> clock = platform::systemClock();

  static AppServices fromRegistry(const engine::PluginRegistry& registry);
  // The names of the services a running application cannot do without that are missing.
  QStringList missingEssentials() const;
};

// The installed services. UI thread only.
const AppServices& services();
void installServices(AppServices installed);

}  // namespace corvane::app
