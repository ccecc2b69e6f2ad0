/*
 * Gathers the platform services by name from the plug-in registry into one AppServices value and
 * keeps the application's copy in a single static instance. fromRegistry builds the value,
 * installServices replaces the stored copy, and services() hands out a reference to it.
 * Installation must therefore happen before screens read it.
 */
#include "services/AppServices.h"

#include <QStringList>

#include "engine/PluginRegistrar.h"
#include "platform/ServiceNames.h"

namespace corvane::app {

namespace {
// Function-local static created empty on first use, so services() before any install sees every
// pointer null except the default clock.
AppServices& installedServices() {
  static AppServices instance;
  return instance;
}
}  // namespace

AppServices AppServices::fromRegistry(const engine::PluginRegistry& registry) {
  namespace names = platform::services;
  AppServices found;
  found.database = registry.service<platform::DocumentDatabase>(names::kDocumentDatabase);
  found.auth = registry.service<platform::Authentication>(names::kAuthentication);
  found.cloudApp = registry.service<platform::CloudApp>(names::kCloudApp);
  found.storage = registry.service<platform::ObjectStorage>(names::kObjectStorage);
  found.desktop = registry.service<platform::DesktopServices>(names::kDesktopServices);
  found.filePicker = registry.service<platform::FilePicker>(names::kFilePicker);
  found.oauthWindow = registry.service<platform::OAuthWindow>(names::kOAuthWindow);
  found.storeFailure = registry.service<platform::StoreOpenFailure>(names::kStoreOpenFailure);
  found.printing = registry.service<platform::Printing>(names::kPrinting);
  return found;
}

// Only the database, authentication and cloud app are checked; the other services may stay null.
QStringList AppServices::missingEssentials() const {
  namespace names = platform::services;
  QStringList missing;
  if (!database) missing << QString::fromLatin1(names::kDocumentDatabase);
  if (!auth) missing << QString::fromLatin1(names::kAuthentication);
  if (!cloudApp) missing << QString::fromLatin1(names::kCloudApp);
  return missing;
}

const AppServices& services() { return installedServices(); }

// Replaces every field at once, so the reference returned by services() sees the new pointers.
void installServices(AppServices installed) { installedServices() = std::move(installed); }

}  // namespace corvane::app
