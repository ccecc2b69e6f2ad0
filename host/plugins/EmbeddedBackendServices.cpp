#include "BackendServices.h"
#include "LocalBackend.h"
#include "local/DataFolder.h"
#include "local/LocalObjectStorage.h"

namespace corvane::host {

std::shared_ptr<platform::DocumentDatabase> backendDocumentDatabase() {
  return LocalBackend::shared()->documentDatabase();
}

std::shared_ptr<platform::Authentication> backendAuthentication() {
  return LocalBackend::shared()->authentication();
}

std::shared_ptr<platform::ObjectStorage> backendObjectStorage() {
  namespace local = platform::local;
  return std::make_shared<local::LocalObjectStorage>(
      local::storageFolder(local::defaultDataFolder()));
}

}  // namespace corvane::host
