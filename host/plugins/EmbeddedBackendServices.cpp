/*
 * Answers the backend functions from the one shared embedded backend; startOpeningBackend begins
 * opening it early.
 */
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

void startOpeningBackend() { LocalBackend::startOpening(); }

void prepareBackendForSignIn() {
  platform::local::LocalAuthentication::prepareForUnknownAddresses();
}

std::shared_ptr<platform::ObjectStorage> backendObjectStorage() {
  const std::shared_ptr<LocalBackend> backend = LocalBackend::shared();
  // A new storage on each call, over the data folder's storage area; the identity it holds keeps
  // the backend alive.
  return std::make_shared<platform::local::LocalObjectStorage>(
      platform::local::storageFolder(backend->dataFolder()), backend->identity());
}

}  // namespace corvane::host
