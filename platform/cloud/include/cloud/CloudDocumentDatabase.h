#pragma once
// The cloud document database over its public v1 REST API.
//
// - Every operation goes out through one queue, so operations reach the service in the order
//   they were started, each with the signed-in user's ID token; the service's security rules
//   decide what that user may do. A future completes on the client's own thread.
// - add() makes the 20-character id here and writes the document under it, so a request sent
//   again after a lost connection writes the same document and no second one.
// - Live queries and documents are targets of one listen stream (gRPC), open while a
//   registration is held: a first snapshot, then only the documents that changed, resumed
//   after a lost connection from where it was (see ListenSession).
// - While the service cannot be reached, listenConnection() says so, with the time of the last
//   contact; a write fails at once then (see the constructor).
// - Collection names and document ids are refused with "invalid-argument" when they could
//   reach another path (empty, ".", "..", or holding "/").

#include <functional>
#include <memory>

#include "cloud/CloudEndpoints.h"
#include "cloud/IdTokenSource.h"
#include "cloud/ListenStatistics.h"
#include "platform/DocumentDatabase.h"

namespace corvane::platform::cloud {

class RestClient;
struct RestReply;
struct RestRequest;
namespace cache {
class DocumentCache;
class ServiceReach;
}  // namespace cache
namespace listen {
class ListenClient;
}  // namespace listen

class CloudDocumentDatabase : public DocumentDatabase {
 public:
  // With a `cacheFolder`, what the service answers is kept there for each user (see
  // DocumentCache), and gets, queries and listeners answer from it while the service cannot be
  // reached; writes then fail at once with "unavailable" and change nothing.
  // The folder is asked for once a user has something to keep.
  CloudDocumentDatabase(const CloudProject& project, std::shared_ptr<IdTokenSource> tokens,
                        std::function<QString()> cacheFolder = {});
  ~CloudDocumentDatabase() override;

  QFuture<QString> add(const QString& collection, const QVariantMap& data) override;
  QFuture<void> set(const QString& collection, const QString& id, const QVariantMap& data,
                    SetMode mode) override;
  QFuture<void> update(const QString& collection, const QString& id,
                       const QVariantMap& data) override;
  QFuture<void> remove(const QString& collection, const QString& id) override;
  QFuture<DocumentSnapshot> get(const QString& collection, const QString& id) override;
  QFuture<QuerySnapshot> runQuery(const Query& query) override;

  ListenerRegistration listenQuery(const Query& query, QObject* context,
                                   QuerySnapshotHandler onSnapshot,
                                   ListenErrorHandler onError) override;
  ListenerRegistration listenDocument(const QString& collection, const QString& id,
                                      QObject* context, DocumentSnapshotHandler onSnapshot,
                                      ListenErrorHandler onError) override;

  ListenerRegistration listenConnection(QObject* context, ConnectionStateHandler onChange) override;

  // What the live queries and documents received so far; any thread.
  ListenStatistics listenStatistics() const;

 private:
  QString documentName(const QString& collection, const QString& id) const;
  QUrl documentsUrl(const QString& suffix) const;
  // The signed-in user's id, with the service's reach following that user's contact file.
  QString userNow() const;
  // A request whose answer, or lack of one, tells the service's reach.
  QFuture<RestReply> ask(const RestRequest& request);
  QFuture<void> commit(const QJsonObject& write);
  QString documentsRoot() const;

  QString databaseName_;
  QString root_;
  std::shared_ptr<IdTokenSource> tokens_;
  std::shared_ptr<cache::DocumentCache> cache_;
  std::shared_ptr<cache::ServiceReach> reach_;
  std::unique_ptr<RestClient> rest_;
  std::unique_ptr<listen::ListenClient> listen_;
};

}  // namespace corvane::platform::cloud
