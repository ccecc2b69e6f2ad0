#include <memory>

#include "PluginRegistrations.h"
#include "engine/PluginRegistrar.h"
#include "local/LocalDesktopServices.h"
#include "platform/ServiceNames.h"

namespace corvane::host {

// Opening a file with the system's default application is the URL launcher's job; the rest of
// the desktop services (Documents folder, files, clipboard) come with it.
void RegisterUrlLauncherPlugin(engine::PluginRegistrar* registrar) {
  registrar->publish<platform::DesktopServices>(
      platform::services::kDesktopServices,
      std::make_shared<platform::local::LocalDesktopServices>());
}

}  // namespace corvane::host
