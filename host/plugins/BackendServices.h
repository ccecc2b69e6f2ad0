#pragma once
// The services of the backend chosen for this build (the deployment setting
// CORVANE_CLOUD_BACKEND): the embedded one on this machine, or the cloud project's. Each plug-in
// publishes its part; all three share one backend, made by the first that asks. UI thread only.
// Each throws CloudError when the backend cannot be opened.

#include <memory>

#include "platform/Authentication.h"
#include "platform/DocumentDatabase.h"
#include "platform/ObjectStorage.h"

namespace corvane::host {

std::shared_ptr<platform::DocumentDatabase> backendDocumentDatabase();
std::shared_ptr<platform::Authentication> backendAuthentication();
std::shared_ptr<platform::ObjectStorage> backendObjectStorage();
// Starts making the backend on another thread; the first of the three above waits for it.
void startOpeningBackend();
// What the backend prepares for the first sign-in once the window is on screen.
void prepareBackendForSignIn();

}  // namespace corvane::host
