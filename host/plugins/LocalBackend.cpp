#include "LocalBackend.h"

#include "local/DataFolder.h"

namespace corvane::host {

namespace local = platform::local;

std::shared_ptr<LocalBackend> LocalBackend::shared() {
  static std::weak_ptr<LocalBackend> current;
  if (auto backend = current.lock()) return backend;
  std::shared_ptr<LocalBackend> backend(new LocalBackend(local::defaultDataFolder()));
  backend->self_ = backend;
  current = backend;
  return backend;
}

LocalBackend::LocalBackend(QString dataFolder)
    : dataFolder_(std::move(dataFolder)),
      authentication_(
          std::make_shared<local::LocalAuthentication>(local::databasePath(dataFolder_))),
      // The store's access rule asks the account service who is signed in.
      store_(local::SqliteDocumentStore::open(local::databasePath(dataFolder_), authentication_)) {}

std::shared_ptr<platform::Authentication> LocalBackend::authentication() const {
  return {self_.lock(), authentication_.get()};
}

std::shared_ptr<platform::DocumentDatabase> LocalBackend::documentDatabase() const {
  return {self_.lock(), store_.get()};
}

}  // namespace corvane::host
