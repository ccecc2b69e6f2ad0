/*
 * Builds a separate embedded backend for each test in its own data folder and installs it as the
 * application's services. Queries that go through database() obey the access rules of whoever is
 * signed in on the shared authentication. The unrestricted connection to the same file is used to
 * seed documents and inspect what was stored, and the account helpers wait for the authentication
 * calls to finish.
 */
#include "TestBackend.h"

#include <QDir>
#include <QUuid>

#include "local/DataFolder.h"
#include "local/LocalAuthentication.h"
#include "local/LocalCloudApp.h"
#include "local/LocalDesktopServices.h"
#include "local/LocalObjectStorage.h"
#include "local/SqliteDocumentStore.h"
#include "services/AppServices.h"

namespace corvane::test {

namespace local = platform::local;

TestBackend::TestBackend() {
  // A random UUID in the folder name keeps each backend's database and storage apart from every
  // other test's.
  dataFolder_ = local::defaultDataFolder() + QStringLiteral("/test-") +
                QUuid::createUuid().toString(QUuid::WithoutBraces);
  QDir().mkpath(dataFolder_);
  const QString file = local::databasePath(dataFolder_);
  auth_ = std::make_shared<local::LocalAuthentication>(file);
  // Both connections open the same file: the first is bound to the signed-in user through auth_,
  // while the second is not bound to anyone.
  store_ = local::SqliteDocumentStore::open(file, auth_);
  unrestricted_ = local::SqliteDocumentStore::openUnrestricted(file);

  // The services start from a default AppServices, so any service not set here, such as the clock,
  // keeps its default.
  app::AppServices installed;
  installed.database = store_;
  installed.auth = auth_;
  installed.cloudApp = std::make_shared<local::LocalCloudApp>();
  installed.storage =
      std::make_shared<local::LocalObjectStorage>(local::storageFolder(dataFolder_), auth_);
  installed.desktop = std::make_shared<local::LocalDesktopServices>();
  app::installServices(std::move(installed));
}

// Installing empty services on destruction stops later tests from reaching this backend's store.
TestBackend::~TestBackend() { app::installServices({}); }

platform::DocumentDatabase& TestBackend::database() { return *store_; }

platform::DocumentDatabase& TestBackend::unrestricted() { return *unrestricted_; }

// The new connection shares the file and the authentication with database(), so it sees the same
// documents as the same user.
std::shared_ptr<platform::DocumentDatabase> TestBackend::openSecondConnection() {
  return local::SqliteDocumentStore::open(local::databasePath(dataFolder_), auth_);
}

platform::AuthUser TestBackend::createAccount(const QString& email, const QString& password) {
  const platform::AuthUser user = await(auth_->createUserWithEmailAndPassword(email, password));
  // Signing out after creation means the caller is left signed out until it calls signIn().
  signOut();
  return user;
}

platform::AuthUser TestBackend::signIn(const QString& email, const QString& password) {
  return await(auth_->signInWithEmailAndPassword(email, password));
}

platform::AuthUser TestBackend::signInNewAccount(const QString& email, const QString& password) {
  const platform::AuthUser user = createAccount(email, password);
  signIn(email, password);
  return user;
}

void TestBackend::signOut() { await(auth_->signOut()); }

// Only the clock is replaced; every other installed service is kept as it is.
void TestBackend::setClock(std::shared_ptr<platform::Clock> clock) {
  app::AppServices installed = app::services();
  installed.clock = std::move(clock);
  app::installServices(std::move(installed));
}

bool TestBackend::documentExists(const QString& collection, const QString& id) {
  // The read goes through the unrestricted connection, so access rules never hide whether the
  // document exists.
  return await(unrestricted_->get(collection, id)).exists;
}

QVariantMap TestBackend::storedDocument(const QString& collection, const QString& id) {
  return await(unrestricted_->get(collection, id)).data;
}

}  // namespace corvane::test
