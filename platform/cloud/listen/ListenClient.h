#pragma once
// Live queries and live documents of one client over the document database's listen stream,
// run by a ListenSession on a thread of the client's own. Safe to call from any thread; the
// handlers run on their context's thread, never after the registration or the context is gone.

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

#include "cloud/CloudEndpoints.h"
#include "cloud/IdTokenSource.h"
#include "listen/ListenSession.h"
#include "platform/DocumentDatabase.h"

namespace corvane::platform::cloud::listen {

class ListenClient {
 public:
  using SnapshotHandler = std::function<void(const QList<DocumentSnapshot>&)>;

  ListenClient(const CloudProject& project, std::shared_ptr<IdTokenSource> tokens,
               std::shared_ptr<cache::DocumentCache> cache,
               std::shared_ptr<cache::ServiceReach> reach);
  ~ListenClient();
  ListenClient(const ListenClient&) = delete;
  ListenClient& operator=(const ListenClient&) = delete;

  ListenerRegistration listen(ListenTarget target, QObject* context, SnapshotHandler onSnapshot,
                              ListenErrorHandler onError);
  ListenStatistics statistics() const;

 private:
  std::unique_ptr<QThread> thread_;
  ListenSession* session_;
  std::atomic<quint64> nextKey_ = 1;
};

}  // namespace corvane::platform::cloud::listen
