#include "LocalBackend.h"

#include <QThread>

#include <future>

#include "corvane/DeploymentSettings.h"
#include "local/DataFolder.h"
#include "local/FirstUseIdTokenVerifier.h"
#include "local/GoogleIdTokenVerifier.h"
#include "local/StoreDiagnosis.h"

namespace corvane::host {

namespace local = platform::local;

namespace {

// Google credentials are trusted only once their ID token checks against the provider's keys,
// for this deployment's client.
// The verifier's network access belongs to the thread that makes it, so it is made at the
// first Google sign-in, on the UI thread that asks for it.
std::shared_ptr<local::IdTokenVerifier> googleVerifier() {
  return std::make_shared<local::FirstUseIdTokenVerifier>([] {
    return std::make_unique<local::GoogleIdTokenVerifier>(
        QString::fromUtf8(deployment::kOAuthKeysUrl),
        QString::fromUtf8(deployment::kOAuthProviderHost),
        QString::fromUtf8(deployment::kGoogleClientId));
  });
}

std::future<std::shared_ptr<LocalBackend>>& pendingOpening() {
  static std::future<std::shared_ptr<LocalBackend>> opening;
  return opening;
}

}  // namespace

std::shared_ptr<LocalBackend> LocalBackend::shared() {
  static std::weak_ptr<LocalBackend> current;
  if (auto backend = current.lock()) return backend;
  std::future<std::shared_ptr<LocalBackend>> opening = std::move(pendingOpening());
  std::shared_ptr<LocalBackend> backend = opening.valid() ? opening.get() : open();
  current = backend;
  return backend;
}

void LocalBackend::startOpening() {
  // Qt takes the first thread that asks for its per-thread data as the main thread; the caller
  // asks first, in case the opening touches Qt's thread machinery before the application exists.
  QThread::currentThread();
  pendingOpening() = std::async(std::launch::async, &LocalBackend::open);
}

std::shared_ptr<LocalBackend> LocalBackend::open() {
  const QString folder = local::defaultDataFolder();
  std::shared_ptr<LocalBackend> backend;
  try {
    backend.reset(new LocalBackend(folder));
  } catch (const platform::CloudError& error) {
    const QString file = local::databasePath(folder);
    throw local::StoreOpenError(
        error, local::diagnoseStoreOpenFailure(file, local::inspectStoreFile(file), error));
  }
  backend->self_ = backend;
  return backend;
}

LocalBackend::LocalBackend(QString dataFolder)
    : dataFolder_(std::move(dataFolder)),
      authentication_(std::make_shared<local::LocalAuthentication>(local::databasePath(dataFolder_),
                                                                   googleVerifier())),
      // The store's access rule asks the account service who is signed in.
      store_(local::SqliteDocumentStore::open(local::databasePath(dataFolder_), authentication_)) {}

std::shared_ptr<platform::Authentication> LocalBackend::authentication() const {
  return {self_.lock(), authentication_.get()};
}

std::shared_ptr<platform::local::IdentitySource> LocalBackend::identity() const {
  return {self_.lock(), authentication_.get()};
}

std::shared_ptr<platform::DocumentDatabase> LocalBackend::documentDatabase() const {
  return {self_.lock(), store_.get()};
}

}  // namespace corvane::host
