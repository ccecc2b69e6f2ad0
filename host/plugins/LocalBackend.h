#pragma once
// The embedded backend behind the document-database and authentication plug-ins: one data
// folder, one account service and one document store over the same database file. UI thread
// only, except for the opening that startOpening() runs on a thread of its own.

#include <QString>

#include <memory>

#include "local/LocalAuthentication.h"
#include "local/SqliteDocumentStore.h"

namespace corvane::host {

class LocalBackend {
 public:
  // The backend of this process: made by the first plug-in that asks, in the user's data folder,
  // and kept while anything obtained from it lives. Throws StoreOpenError, which says why, when
  // the database cannot be opened.
  static std::shared_ptr<LocalBackend> shared();
  // Opens the backend on another thread, so that the database's disk work overlaps the start of
  // the UI; the next shared() waits for it and answers it (or throws its StoreOpenError).
  static void startOpening();

  LocalBackend(const LocalBackend&) = delete;
  LocalBackend& operator=(const LocalBackend&) = delete;

  const QString& dataFolder() const { return dataFolder_; }
  // Each keeps the whole backend alive while it is held.
  std::shared_ptr<platform::Authentication> authentication() const;
  std::shared_ptr<platform::DocumentDatabase> documentDatabase() const;
  // Who is signed in, for the object storage's rules.
  std::shared_ptr<platform::local::IdentitySource> identity() const;

 private:
  explicit LocalBackend(QString dataFolder);
  static std::shared_ptr<LocalBackend> open();

  std::weak_ptr<const LocalBackend> self_;
  QString dataFolder_;
  std::shared_ptr<platform::local::LocalAuthentication> authentication_;
  std::shared_ptr<platform::local::SqliteDocumentStore> store_;
};

}  // namespace corvane::host
