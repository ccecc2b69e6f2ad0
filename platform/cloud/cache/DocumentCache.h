#pragma once
// What the document database's service last answered to this client, on disk in the embedded
// store's own file format: one file per project and signed-in user under a folder of the
// user's data, so that one user never reads another's records. It answers gets and queries
// while the service cannot be reached, with the embedded store's semantics (the same filters
// and order as the service's). Any member may be called from any thread.

#include <QString>

#include <functional>
#include <memory>
#include <mutex>

#include "platform/DocumentDatabase.h"

namespace corvane::platform::local {
class SqliteDocumentStore;
}

namespace corvane::platform::cloud::cache {

class DocumentCache {
 public:
  // `folder` is asked for on first use: making it (in the user's data folder) waits until a
  // user has something to keep.
  DocumentCache(std::function<QString()> folder, QString projectId);
  ~DocumentCache();

  // Keeps a document as the service answered it (a missing one is dropped).
  void keepDocument(const QString& userId, const QString& collection,
                    const DocumentSnapshot& document);
  // Keeps a query's answer in place of what the cache held for that query.
  void keepQuery(const QString& userId, const Query& query,
                 const QList<DocumentSnapshot>& documents);

  // A document kept earlier; fails with "unavailable" when none is, since the cache cannot
  // tell a missing document from one it never received.
  QFuture<DocumentSnapshot> get(const QString& userId, const QString& collection,
                                const QString& id);
  QFuture<QuerySnapshot> runQuery(const QString& userId, const Query& query);

  // Where the time of the user's last contact with the service is kept.
  QString contactFile(const QString& userId);

 private:
  QString pathFor(const QString& userId, const QString& suffix);
  // The user's store, opened on first use; null without a user or when it cannot open.
  std::shared_ptr<local::SqliteDocumentStore> storeFor(const QString& userId);

  std::function<QString()> folderSource_;
  QString projectId_;
  std::mutex mutex_;
  QString folder_;
  QString openUser_;
  std::shared_ptr<local::SqliteDocumentStore> store_;
};

}  // namespace corvane::platform::cloud::cache
