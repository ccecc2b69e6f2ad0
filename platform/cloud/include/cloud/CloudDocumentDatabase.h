#pragma once
// The cloud document database over its public v1 REST API.
//
// - Every operation goes out through one queue, so operations reach the service in the order
//   they were started, each with the signed-in user's ID token; the service's security rules
//   decide what that user may do. A future completes on the client's own thread.
// - add() makes the 20-character id here and writes the document under it, so a request sent
//   again after a lost connection writes the same document and no second one.
// - Live queries and documents ask the service again a short pause after each answer, as long
//   as a registration is held, and deliver each answer that differs (see LivePoll): no stream
//   to keep open, nothing sent while nobody listens.
// - Collection names and document ids are refused with "invalid-argument" when they could
//   reach another path (empty, ".", "..", or holding "/").

#include <chrono>
#include <memory>

#include "cloud/CloudEndpoints.h"
#include "cloud/IdTokenSource.h"
#include "platform/DocumentDatabase.h"

namespace corvane::platform::cloud {

class RestClient;

class CloudDocumentDatabase : public DocumentDatabase {
 public:
  static constexpr std::chrono::milliseconds kDefaultPollPause{300};

  CloudDocumentDatabase(const CloudProject& project, std::shared_ptr<IdTokenSource> tokens,
                        std::chrono::milliseconds pollPause = kDefaultPollPause);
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

 private:
  QString documentName(const QString& collection, const QString& id) const;
  QUrl documentsUrl(const QString& suffix) const;
  QFuture<void> commit(const QJsonObject& write);
  QFuture<QByteArray> fetchQueryState(const Query& query);
  QFuture<QByteArray> fetchDocumentState(const QString& collection, const QString& id);
  ListenerRegistration startPoll(QObject* context, std::function<QFuture<QByteArray>()> fetch,
                                 std::function<void(const QByteArray&)> onChange,
                                 ListenErrorHandler onError);

  QString databaseName_;
  QString root_;
  std::chrono::milliseconds pollPause_;
  std::unique_ptr<RestClient> rest_;
};

}  // namespace corvane::platform::cloud
