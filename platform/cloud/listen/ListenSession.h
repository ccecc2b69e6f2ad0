#pragma once
// The client's one listen stream to the document database, shared by every live query and
// live document, on a thread of its own (the ListenClient's).
//
// - The stream is open while a target is; each target is added once and kept by its id.
// - Snapshots go out at the points where the service says the targets are consistent, only
//   for targets that are current and whose documents differ from the last delivered.
// - A stream that ends without a refusal (the service unreachable, restarted, or closing idle
//   streams) is opened again after a pause that grows up to a limit, every target resuming
//   from its last consistent resume token, so that a change made meanwhile arrives once.
// - The stream carries the signed-in user's ID token. When another user signs in or the user
//   signs out, nothing more that came in the previous name is handed on, and the stream is
//   opened again in the new one; a stream refused as unauthenticated (its token expired) is
//   opened again once with a token renewed for it.
// - A target refused (permission-denied, …) fails its listener once and is dropped; a count
//   of the service's that disagrees with the target's documents listens to it again from
//   nothing.
// - With a cache: each snapshot delivered is kept in it, and while the service cannot be
//   reached, a listener that has received nothing yet gets what the cache kept for its target.

#include <QObject>
#include <QTimer>

#include <atomic>
#include <map>
#include <memory>

#include "cache/DocumentCache.h"
#include "cache/ServiceReach.h"
#include "cloud/CloudEndpoints.h"
#include "cloud/IdTokenSource.h"
#include "cloud/ListenStatistics.h"
#include "listen/ListenStream.h"
#include "listen/ListenTarget.h"

namespace corvane::platform::cloud::listen {

class ListenDelivery;

class ListenSession : public QObject {
  Q_OBJECT

 public:
  // `cache` may be null.
  ListenSession(const CloudProject& project, std::shared_ptr<IdTokenSource> tokens,
                std::shared_ptr<cache::DocumentCache> cache,
                std::shared_ptr<cache::ServiceReach> reach);
  ~ListenSession() override;

  // On the session's thread. The delivery becomes the session's child.
  void add(quint64 key, ListenTarget target, ListenDelivery* delivery);
  void remove(quint64 key);

  // Any thread.
  ListenStatistics statistics() const;

 private:
  struct Listener {
    ListenTarget target;
    ListenDelivery* delivery;
    int targetId;
  };

  void openStream();
  // Opens the stream with the token once it comes; a token that cannot come for now (no
  // answer) is asked again later, one refused fails every listener.
  void openStreamWhen(QFuture<QString> idToken);
  void openStreamWith(const QString& idToken);
  void closeStream();
  void onResponse(quint64 generation, const google::firestore::v1::ListenResponse& response);
  void onClosed(quint64 generation, const grpc::Status& status);
  void onTargetChange(const google::firestore::v1::TargetChange& change);
  void onExistenceFilter(const google::firestore::v1::ExistenceFilter& filter);
  void deliverConsistentSnapshots(const std::string& resumeToken);
  void keepInCache(const ListenTarget& target, const QList<DocumentSnapshot>& documents);
  void deliverFromCache(quint64 key);
  void onUnreachable();
  void dropFromTargets(const std::string& documentName,
                       const google::protobuf::RepeatedField<int32_t>& targetIds);
  void listenAgainFromNothing(Listener& listener);
  void sendAdd(const Listener& listener);
  void sendRemove(int targetId);
  void fail(quint64 key, const CloudError& error);
  void failAll(const CloudError& error);
  void reconnectLater();
  // True when the user signed in is no longer the stream's; the stream is then opened again.
  bool sessionChanged();
  Listener* listenerWithTarget(int targetId);
  template <typename Apply>
  void forTargets(const google::protobuf::RepeatedField<int32_t>& targetIds, Apply apply);

  QString databaseName_;
  QString documentsRoot_;
  std::shared_ptr<IdTokenSource> tokens_;
  std::shared_ptr<cache::DocumentCache> cache_;
  std::shared_ptr<cache::ServiceReach> reach_;
  std::shared_ptr<grpc::Channel> channel_;
  std::unique_ptr<google::firestore::v1::Firestore::Stub> stub_;
  std::unique_ptr<ListenStream> stream_;
  std::map<quint64, Listener> listeners_;
  std::map<int, quint64> keysByTarget_;
  quint64 streamSession_ = 0;
  quint64 generation_ = 0;
  int nextTargetId_ = 1;
  int failedAttempts_ = 0;
  bool opening_ = false;
  bool renewedForStream_ = false;
  QTimer reconnect_;
  QTimer sessionCheck_;
  std::atomic<quint64> documentsReceived_ = 0;
  std::atomic<quint64> documentsChanged_ = 0;
  std::atomic<quint64> bytesReceived_ = 0;
};

}  // namespace corvane::platform::cloud::listen
