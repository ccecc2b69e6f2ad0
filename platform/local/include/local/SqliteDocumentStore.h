#pragma once
// The embedded document database: every collection in one SQLite file (WAL mode), in the table
// `documents`, beside the other tables that share the file.
//
// Operations run on one worker thread with its own connection, in the order they were started;
// a future completes on that thread once the write is committed, and a failure is a CloudError
// with the cloud service's codes. Live queries and live documents also see commits made by other
// connections and processes on the same file (looked for about every 100 ms).
// A live query or live document belongs to the user signed in when it started: once that user
// signs out or another signs in, it delivers nothing more and fails with permission-denied.
// Any member may be called from any thread. Destroying the store completes the operations already
// started; listener registrations that outlive it simply do nothing.

#include <QString>

#include <memory>

#include "local/IdentitySource.h"
#include "platform/DocumentDatabase.h"

namespace corvane::platform::local {

class AccessRule;
class LiveListener;
class StoreWorker;

class SqliteDocumentStore : public DocumentDatabase {
 public:
  // Opens (creating if needed) the database file; throws CloudError("unavailable", message)
  // when it cannot. Every operation is checked against the access rule for identity's user.
  static std::shared_ptr<SqliteDocumentStore> open(const QString& databaseFile,
                                                   std::shared_ptr<const IdentitySource> identity);
  // The same without any access rule: for trusted tools and for tests that seed data
  // (e.g. app_config), never for the application.
  static std::shared_ptr<SqliteDocumentStore> openUnrestricted(const QString& databaseFile);

  ~SqliteDocumentStore() override;
  SqliteDocumentStore(const SqliteDocumentStore&) = delete;
  SqliteDocumentStore& operator=(const SqliteDocumentStore&) = delete;

  QFuture<QString> add(const QString& collection, const QVariantMap& data) override;
  QFuture<void> set(const QString& collection, const QString& id, const QVariantMap& data,
                    SetMode mode) override;
  QFuture<void> update(const QString& collection, const QString& id,
                       const QVariantMap& data) override;
  QFuture<void> remove(const QString& collection, const QString& id) override;
  QFuture<DocumentSnapshot> get(const QString& collection, const QString& id) override;
  QFuture<QuerySnapshot> runQuery(const Query& query) override;

  // `context` must not be null; the first snapshot arrives asynchronously on its thread.
  ListenerRegistration listenQuery(const Query& query, QObject* context,
                                   QuerySnapshotHandler onSnapshot,
                                   ListenErrorHandler onError) override;
  ListenerRegistration listenDocument(const QString& collection, const QString& id,
                                      QObject* context, DocumentSnapshotHandler onSnapshot,
                                      ListenErrorHandler onError) override;

 private:
  SqliteDocumentStore(const QString& databaseFile, bool restricted,
                      std::shared_ptr<const IdentitySource> identity);

  // The rule for the user signed in now: an operation is checked against it when started.
  AccessRule ruleNow() const;
  QString currentUserId() const;
  // For a listener started now: true while the same user stays signed in.
  std::function<bool()> stillSignedIn() const;
  ListenerRegistration startListening(std::shared_ptr<LiveListener> listener);

  bool restricted_;
  std::shared_ptr<const IdentitySource> identity_;
  std::shared_ptr<StoreWorker> worker_;
};

}  // namespace corvane::platform::local
