#include <memory>

#include "PluginRegistrations.h"
#include "engine/PluginRegistrar.h"
#include "local/LocalDesktopServices.h"
#include "local/QtFilePicker.h"
#include "platform/ServiceNames.h"

namespace corvane::host {

// Opening a file with the system's default application is the URL launcher's job; the rest of
// the desktop services (Documents folder, files, clipboard, open-file dialog) come with it.
void RegisterUrlLauncherPlugin(engine::PluginRegistrar* registrar) {
  registrar->publish<platform::DesktopServices>(
      platform::services::kDesktopServices,
      std::make_shared<platform::local::LocalDesktopServices>());
  registrar->publish<platform::FilePicker>(platform::services::kFilePicker,
                                           std::make_shared<platform::local::QtFilePicker>());
}

}  // namespace corvane::host
