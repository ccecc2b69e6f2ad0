/*
 * Hands listeners to a ListenSession that lives on a thread of its own. Each listen() call gets a
 * key and a ListenDelivery moved to that thread, and every call into the session is posted there
 * with invokeMethod. Handlers are wrapped in a shared flag that the registration clears, and
 * destroying the context removes the listener. The destructor deletes the session on its own
 * thread before stopping that thread.
 */
#include "listen/ListenClient.h"

#include <QPointer>

#include "listen/ListenDelivery.h"

namespace corvane::platform::cloud::listen {

ListenClient::ListenClient(const CloudProject& project, std::shared_ptr<IdTokenSource> tokens,
                           std::shared_ptr<cache::DocumentCache> cache,
                           std::shared_ptr<cache::ServiceReach> reach)
    : thread_(std::make_unique<QThread>()),
      session_(new ListenSession(project, std::move(tokens), std::move(cache), std::move(reach))) {
  thread_->setObjectName(QStringLiteral("corvane-listen"));
  session_->moveToThread(thread_.get());
  thread_->start();
}

ListenClient::~ListenClient() {
  // Blocks until the session is deleted on its own thread, so its stream and timers are torn down
  // there. A blocking queued call made from that same thread would never return.
  QMetaObject::invokeMethod(
      session_, [session = session_] { delete session; }, Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
}

ListenerRegistration ListenClient::listen(ListenTarget target, QObject* context,
                                          SnapshotHandler onSnapshot, ListenErrorHandler onError) {
  // Atomic, so keys stay distinct when listen() is called from several threads at once.
  const quint64 key = nextKey_++;
  auto* delivery = new ListenDelivery;
  // The registration clears this on the caller's side at once, so a snapshot or error already
  // queued is dropped even before the session handles the removal.
  auto active = std::make_shared<std::atomic_bool>(true);
  QObject::connect(
      delivery, &ListenDelivery::delivered, context,
      [active, onSnapshot = std::move(onSnapshot)](const QList<DocumentSnapshot>& documents) {
        if (*active) onSnapshot(documents);
      },
      Qt::QueuedConnection);
  QObject::connect(
      delivery, &ListenDelivery::failed, context,
      [active, onError = std::move(onError)](const QString& code, const QString& message) {
        if (*active && onError) onError(CloudError(code, message));
      },
      Qt::QueuedConnection);
  // Nobody can be told any more once the context is gone: stop listening. The delivery is the
  // session's child, so the session is there whenever this runs.
  QObject::connect(context, &QObject::destroyed, delivery,
                   [session = session_, key] { session->remove(key); });
  delivery->moveToThread(thread_.get());
  QMetaObject::invokeMethod(session_, [session = session_, key, target = std::move(target),
                                       delivery] { session->add(key, target, delivery); });
  return ListenerRegistration([active, session = QPointer<ListenSession>(session_), key] {
    active->store(false);
    if (session)
      QMetaObject::invokeMethod(session.data(), [session, key] { session->remove(key); });
  });
}

ListenStatistics ListenClient::statistics() const { return session_->statistics(); }

}  // namespace corvane::platform::cloud::listen
