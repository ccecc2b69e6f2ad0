#include <memory>

#include "PluginRegistrations.h"
#include "engine/PluginRegistrar.h"
#include "local/DataFolder.h"
#include "local/LocalObjectStorage.h"
#include "platform/ServiceNames.h"

namespace corvane::host {

void RegisterFirebaseStoragePlugin(engine::PluginRegistrar* registrar) {
  namespace local = platform::local;
  registrar->publish<platform::ObjectStorage>(
      platform::services::kObjectStorage, std::make_shared<local::LocalObjectStorage>(
                                              local::storageFolder(local::defaultDataFolder())));
}

}  // namespace corvane::host
