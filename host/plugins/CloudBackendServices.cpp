#include "BackendServices.h"
#include "cloud/CloudAuthentication.h"
#include "cloud/CloudDocumentDatabase.h"
#include "cloud/CloudObjectStorage.h"
#include "corvane/DeploymentSettings.h"
#include "local/DataFolder.h"

namespace corvane::host {

namespace {

namespace cloud = platform::cloud;

cloud::CloudProject deploymentProject() {
  cloud::CloudProject project;
  project.options = {QString::fromUtf8(deployment::kCloudApiKey),
                     QString::fromUtf8(deployment::kCloudAppId),
                     QString::fromUtf8(deployment::kCloudMessagingSenderId),
                     QString::fromUtf8(deployment::kCloudProjectId),
                     QString::fromUtf8(deployment::kCloudAuthDomain),
                     QString::fromUtf8(deployment::kCloudStorageBucket)};
  return project;
}

// The database and the storage call the services in the name of whoever the accounts client
// has signed in; the database keeps what the service sent in the user's data folder, for the
// screens to show while the service cannot be reached.
struct CloudBackend {
  cloud::CloudProject project = deploymentProject();
  std::shared_ptr<cloud::CloudAuthentication> auth =
      std::make_shared<cloud::CloudAuthentication>(project);
  std::shared_ptr<cloud::CloudDocumentDatabase> database =
      std::make_shared<cloud::CloudDocumentDatabase>(project, auth, [] {
        return platform::local::cloudCacheFolder(platform::local::defaultDataFolder());
      });
  std::shared_ptr<cloud::CloudObjectStorage> storage =
      std::make_shared<cloud::CloudObjectStorage>(project, auth);
};

std::shared_ptr<CloudBackend> sharedBackend() {
  static std::weak_ptr<CloudBackend> current;
  if (auto backend = current.lock()) return backend;
  auto backend = std::make_shared<CloudBackend>();
  current = backend;
  return backend;
}

}  // namespace

// Each service keeps the whole backend alive while it is held.
std::shared_ptr<platform::DocumentDatabase> backendDocumentDatabase() {
  auto backend = sharedBackend();
  return {backend, backend->database.get()};
}

std::shared_ptr<platform::Authentication> backendAuthentication() {
  auto backend = sharedBackend();
  return {backend, backend->auth.get()};
}

std::shared_ptr<platform::ObjectStorage> backendObjectStorage() {
  auto backend = sharedBackend();
  return {backend, backend->storage.get()};
}

// The cloud clients open nothing before their first request.
void startOpeningBackend() {}

// The cloud accounts check passwords on the service's side.
void prepareBackendForSignIn() {}

}  // namespace corvane::host
