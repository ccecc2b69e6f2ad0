#pragma once
// A complete embedded backend for a test: the SQLite store (with its access rule), the local
// accounts, object storage, desktop services and cloud app, in a fresh data folder under
// $XDG_DATA_HOME, installed as the application's services for the test's lifetime.
// GUI thread only.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QString>
#include <QVariantMap>

#include <memory>

#include "platform/Authentication.h"
#include "platform/Clock.h"
#include "platform/DocumentDatabase.h"

namespace corvane::platform::local {
class LocalAuthentication;
class SqliteDocumentStore;
}  // namespace corvane::platform::local

namespace corvane::test {

// Runs the event loop until the future is finished and answers its result (rethrowing its
// error). Gives up with std::runtime_error after 30 s so a broken test cannot hang.
template <typename T>
T await(QFuture<T> future) {
  QElapsedTimer timer;
  timer.start();
  while (!future.isFinished()) {
    if (timer.elapsed() > 30000) throw std::runtime_error("await: the future never finished");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  if constexpr (std::is_void_v<T>) {
    future.waitForFinished();
  } else {
    return future.result();
  }
}

class TestBackend {
 public:
  TestBackend();
  ~TestBackend();
  TestBackend(const TestBackend&) = delete;
  TestBackend& operator=(const TestBackend&) = delete;

  const QString& dataFolder() const { return dataFolder_; }
  platform::local::LocalAuthentication& auth() { return *auth_; }
  // Bound by the access rule, as the application is.
  platform::DocumentDatabase& database();
  // Free of the access rule: for seeding data and reading back what got stored.
  platform::DocumentDatabase& unrestricted();
  // Another connection on the same file, bound by the access rule for the same accounts: a
  // second desk of the agency.
  std::shared_ptr<platform::DocumentDatabase> openSecondConnection();

  // Makes an e-mail account and leaves nobody signed in.
  platform::AuthUser createAccount(const QString& email, const QString& password);
  platform::AuthUser signIn(const QString& email, const QString& password);
  // Makes an e-mail account and leaves it signed in: where most tests of a signed-in user start.
  platform::AuthUser signInNewAccount(const QString& email, const QString& password);
  void signOut();

  // Makes `clock` the application's clock for the rest of the test.
  void setClock(std::shared_ptr<platform::Clock> clock);

  bool documentExists(const QString& collection, const QString& id);
  QVariantMap storedDocument(const QString& collection, const QString& id);

 private:
  QString dataFolder_;
  std::shared_ptr<platform::local::LocalAuthentication> auth_;
  std::shared_ptr<platform::local::SqliteDocumentStore> store_;
  std::shared_ptr<platform::local::SqliteDocumentStore> unrestricted_;
};

}  // namespace corvane::test
