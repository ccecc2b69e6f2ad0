/*
 * Runs the one Listen stream that every target shares. add() and remove() keep the listener maps
 * and open or close the stream; openStream fetches an ID token, and openStreamWith creates a
 * ListenStream whose callbacks post each response and the close back to this thread, tagged with a
 * generation. onResponse routes each response to the targets it names and delivers snapshots at
 * the service's global consistency points, also keeping them in the cache. onClosed either renews
 * the token once, fails every listener, or schedules a reconnect with a doubling pause.
 * generation_ changes on every open and close, so anything still arriving from an older stream or
 * token request is ignored.
 */
#include "listen/ListenSession.h"

#include <QUrl>

#include <algorithm>

#include "cache/OfflineErrors.h"
#include "listen/GrpcStatus.h"
#include "listen/ListenDelivery.h"
#include "listen/RootCertificates.h"

namespace corvane::platform::cloud::listen {

namespace {

namespace v1 = google::firestore::v1;

using namespace std::chrono_literals;

// The reconnect pause starts at 250 ms and doubles per failed attempt up to 10 s; gRPC's own
// channel backoff gets the same bounds.
constexpr std::chrono::milliseconds kFirstReconnectPause = 250ms;
constexpr std::chrono::milliseconds kLongestReconnectPause = 10s;
// How often an idle stream checks that its user is still the signed-in one.
constexpr std::chrono::milliseconds kSessionCheckInterval = 1s;

// Pings only while a call is open (PERMIT_WITHOUT_CALLS is 0), using the project's ping interval
// and timeout in milliseconds.
void pingWhileListening(grpc::ChannelArguments& arguments, const ListenKeepalive& keepalive) {
  arguments.SetInt(GRPC_ARG_KEEPALIVE_TIME_MS, int(keepalive.pingAfter.count()));
  arguments.SetInt(GRPC_ARG_KEEPALIVE_TIMEOUT_MS, int(keepalive.pingTimeout.count()));
  arguments.SetInt(GRPC_ARG_KEEPALIVE_PERMIT_WITHOUT_CALLS, 0);
  // A listen stream may send nothing for hours; gRPC would otherwise stop pinging after two
  // pings without a message of the client's own, and a connection lost then would go unnoticed.
  arguments.SetInt(GRPC_ARG_HTTP2_MAX_PINGS_WITHOUT_DATA, 0);
}

// The service's REST root names the gRPC service's host too: plain text on a local emulator,
// TLS on the public host.
std::shared_ptr<grpc::Channel> channelFor(const QString& root, const ListenKeepalive& keepalive) {
  const QUrl url(root);
  const bool secure = url.scheme() == QLatin1String("https");
  const QString address = QStringLiteral("%1:%2").arg(url.host()).arg(url.port(secure ? 443 : 80));
  // The channel's own reconnection, which a stream opened while it waits fails at once, keeps
  // to the session's pauses rather than gRPC's, which grow to two minutes. (Its minimum is
  // also the time a connection may take to be made, and stays gRPC's.)
  grpc::ChannelArguments arguments;
  arguments.SetInt(GRPC_ARG_INITIAL_RECONNECT_BACKOFF_MS, int(kFirstReconnectPause.count()));
  arguments.SetInt(GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, int(kLongestReconnectPause.count()));
  pingWhileListening(arguments, keepalive);
  if (!secure)
    return grpc::CreateCustomChannel(address.toStdString(), grpc::InsecureChannelCredentials(),
                                     arguments);
  grpc::SslCredentialsOptions tls;
  tls.pem_root_certs = systemRootCertificates();
  return grpc::CreateCustomChannel(address.toStdString(), grpc::SslCredentials(tls), arguments);
}

// Errors that say the stream could not be kept, not that the service refuses it.
bool endsTransiently(grpc::StatusCode code) {
  // A code listed here leads to a reconnect. Any other code fails every listener in onClosed,
  // except UNAUTHENTICATED, which first gets one token renewal. OK counts as transient, so a
  // stream the service closes normally is opened again.
  switch (code) {
    case grpc::StatusCode::OK:
    case grpc::StatusCode::CANCELLED:
    case grpc::StatusCode::UNKNOWN:
    case grpc::StatusCode::DEADLINE_EXCEEDED:
    case grpc::StatusCode::RESOURCE_EXHAUSTED:
    case grpc::StatusCode::ABORTED:
    case grpc::StatusCode::INTERNAL:
    case grpc::StatusCode::UNAVAILABLE:
    case grpc::StatusCode::DATA_LOSS:
      return true;
    default:
      return false;
  }
}

}  // namespace

ListenSession::ListenSession(const CloudProject& project, std::shared_ptr<IdTokenSource> tokens,
                             std::shared_ptr<cache::DocumentCache> cache,
                             std::shared_ptr<cache::ServiceReach> reach)
    : databaseName_(
          QStringLiteral("projects/%1/databases/(default)").arg(project.options.projectId)),
      documentsRoot_(databaseName_ + QStringLiteral("/documents")),
      tokens_(std::move(tokens)),
      cache_(std::move(cache)),
      reach_(std::move(reach)),
      channel_(channelFor(project.endpoints.firestore, project.keepalive)),
      stub_(v1::Firestore::NewStub(channel_)) {
  // Children, so that they move to the session's thread with it.
  reconnect_.setParent(this);
  // Single-shot, because reconnectLater restarts it with a new pause each time.
  reconnect_.setSingleShot(true);
  connect(&reconnect_, &QTimer::timeout, this, &ListenSession::openStream);
  sessionCheck_.setParent(this);
  // Runs only while a stream is open; sessionChanged reopens the stream if the sign-in session
  // differs from the one recorded in openStream.
  sessionCheck_.setInterval(kSessionCheckInterval);
  connect(&sessionCheck_, &QTimer::timeout, this, &ListenSession::sessionChanged);
}

// ListenStream's destructor cancels the call and waits for gRPC, and the generation bump turns any
// callback already posted to this thread into a no-op.
ListenSession::~ListenSession() { closeStream(); }

ListenStatistics ListenSession::statistics() const {
  // The counters are atomic because statistics() is called from other threads while this thread
  // updates them.
  return ListenStatistics{documentsReceived_.load(), documentsChanged_.load(),
                          bytesReceived_.load()};
}

void ListenSession::add(quint64 key, ListenTarget target, ListenDelivery* delivery) {
  // As the session's child, the delivery is deleted along with the session.
  delivery->setParent(this);
  const int targetId = nextTargetId_++;
  const auto [listener, added] =
      listeners_.emplace(key, Listener{std::move(target), delivery, targetId});
  keysByTarget_[targetId] = key;
  // While the service is known to be unreachable, the listener gets the cached copy at once
  // instead of waiting for a stream.
  if (reach_->offline()) deliverFromCache(key);
  // With a stream open, only this target is added. With none and no reconnect pending, a stream is
  // opened, and openStreamWith adds every listener. If a token request is already under way,
  // openStream returns early and this listener is added once that request completes. A pending
  // reconnect adds it when the timer fires.
  if (stream_) {
    sendAdd(listener->second);
  } else if (!reconnect_.isActive()) {
    openStream();
  }
}

void ListenSession::remove(quint64 key) {
  const auto listener = listeners_.find(key);
  if (listener == listeners_.end()) return;
  // The remove request is sent only on an open stream. A new stream adds only the listeners still
  // in the map, so a removed one is never sent again.
  if (stream_) sendRemove(listener->second.targetId);
  keysByTarget_.erase(listener->second.targetId);
  // Deleted later, because remove can run inside a slot whose context object is this same
  // delivery.
  listener->second.delivery->deleteLater();
  listeners_.erase(listener);
  // When the last listener goes, the stream closes and both timers stop, so nothing reconnects
  // with nothing to listen to.
  if (listeners_.empty()) closeStream();
}

void ListenSession::openStream() {
  // Skips a second token request while one is outstanding, a second stream, and a stream with no
  // listeners.
  if (opening_ || stream_ || listeners_.empty()) return;
  // Records which sign-in session the token belongs to, so sessionChanged can detect a later
  // sign-in or sign-out.
  streamSession_ = tokens_->sessionGeneration();
  openStreamWhen(tokens_->freshIdToken());
}

void ListenSession::openStreamWhen(QFuture<QString> idToken) {
  opening_ = true;
  // Captured when the token is requested. If closeStream runs before the token arrives, the result
  // is ignored.
  const quint64 generation = generation_;
  idToken
      .then(this,
            [this, generation](const QString& token) {
              if (generation == generation_) openStreamWith(token);
            })
      .onFailed(this, [this, generation](const CloudError& error) {
        if (generation != generation_) return;
        opening_ = false;
        // A refused token fails every listener. One that got no answer marks the service
        // unreachable, serves the cache, and retries after a pause.
        if (!cache::isNoAnswer(error)) return failAll(error);
        onUnreachable();
        reconnectLater();
      });
}

void ListenSession::openStreamWith(const QString& idToken) {
  opening_ = false;
  if (listeners_.empty()) return;
  // Each stream gets its own generation, baked into its callbacks, so responses and closes from
  // earlier streams are dropped.
  const quint64 generation = ++generation_;
  ListenStream::Metadata metadata{{"google-cloud-resource-prefix", databaseName_.toStdString()}};
  // An empty token sends no authorization header.
  if (!idToken.isEmpty()) metadata.emplace_back("authorization", "Bearer " + idToken.toStdString());
  stream_ = std::make_unique<ListenStream>(
      *stub_, metadata,
      ListenStream::Callbacks{[this, generation](v1::ListenResponse&& response) {
                                QMetaObject::invokeMethod(
                                    this, [this, generation, response = std::move(response)] {
                                      onResponse(generation, response);
                                    });
                              },
                              [this, generation](const grpc::Status& status) {
                                QMetaObject::invokeMethod(this, [this, generation, status] {
                                  onClosed(generation, status);
                                });
                              }});
  for (auto& [key, listener] : listeners_) {
    // A new stream knows no targets, so every listener is added again. markStale runs first, then
    // the target builds its own add request.
    listener.target.markStale();
    sendAdd(listener);
  }
  sessionCheck_.start();
}

void ListenSession::closeStream() {
  // The bump invalidates callbacks still queued from the old stream and any pending token request;
  // opening_ is cleared below to match.
  ++generation_;
  stream_.reset();
  opening_ = false;
  sessionCheck_.stop();
  reconnect_.stop();
}

void ListenSession::onResponse(quint64 generation, const v1::ListenResponse& response) {
  if (generation != generation_) return;
  // What came in the previous user's name is for nobody now.
  if (sessionChanged()) return;
  bytesReceived_ += response.ByteSizeLong();
  // Any response proves the stream works. The backoff restarts at 250 ms, and a later
  // UNAUTHENTICATED close may renew the token again.
  failedAttempts_ = 0;
  renewedForStream_ = false;
  switch (response.response_type_case()) {
    case v1::ListenResponse::kTargetChange:
      return onTargetChange(response.target_change());
    case v1::ListenResponse::kDocumentChange: {
      const v1::DocumentChange& change = response.document_change();
      // Counted once per response, however many targets it names.
      ++documentsReceived_;
      forTargets(change.target_ids(), [&](Listener& listener) {
        // put reports true only when the document is new to, or changed for, that target, so
        // documentsChanged counts per target.
        if (listener.target.put(change.document())) ++documentsChanged_;
      });
      // The same change may also remove the document from targets it no longer matches.
      return dropFromTargets(change.document().name(), change.removed_target_ids());
    }
    case v1::ListenResponse::kDocumentDelete:
      return dropFromTargets(response.document_delete().document(),
                             response.document_delete().removed_target_ids());
    case v1::ListenResponse::kDocumentRemove:
      return dropFromTargets(response.document_remove().document(),
                             response.document_remove().removed_target_ids());
    case v1::ListenResponse::kFilter:
      return onExistenceFilter(response.filter());
    default:
      return;
  }
}

void ListenSession::onTargetChange(const v1::TargetChange& change) {
  // A cause other than OK is a refusal. With no target ids it fails every listener; otherwise it
  // fails only the named targets that still have a listener.
  if (change.has_cause() && change.cause().code() != grpc::StatusCode::OK) {
    const CloudError error = errorOf(change.cause());
    if (change.target_ids().empty()) return failAll(error);
    for (const int targetId : change.target_ids()) {
      if (const auto key = keysByTarget_.find(targetId); key != keysByTarget_.end()) {
        fail(key->second, error);
      }
    }
    return;
  }
  switch (change.target_change_type()) {
    case v1::TargetChange::NO_CHANGE:
      // A NO_CHANGE with no target ids and a read time is the service's global consistency point,
      // the only place consistent snapshots go out.
      if (change.target_ids().empty() && change.has_read_time()) {
        return deliverConsistentSnapshots(change.resume_token());
      }
      break;
    case v1::TargetChange::CURRENT:
      forTargets(change.target_ids(), [](Listener& listener) { listener.target.markCurrent(); });
      break;
    case v1::TargetChange::RESET:
      forTargets(change.target_ids(), [](Listener& listener) { listener.target.reset(); });
      break;
    default:
      break;
  }
  // Offered to each named target, or to every target when the list is empty, as forTargets treats
  // it.
  if (!change.resume_token().empty()) {
    forTargets(change.target_ids(), [&](Listener& listener) {
      listener.target.offerResumeToken(change.resume_token());
    });
  }
}

void ListenSession::onExistenceFilter(const v1::ExistenceFilter& filter) {
  Listener* listener = listenerWithTarget(filter.target_id());
  // A count that differs from the documents the target holds means its set is out of step, so the
  // target is listened to again from nothing.
  if (listener && listener->target.documentCount() != filter.count()) {
    listenAgainFromNothing(*listener);
  }
}

void ListenSession::deliverConsistentSnapshots(const std::string& resumeToken) {
  // Back in step with the service for every target, not merely connected to it.
  if (std::all_of(listeners_.begin(), listeners_.end(),
                  [](const auto& entry) { return entry.second.target.isCurrent(); })) {
    // reach_ is told the service answered only when every listener's target is current, not just
    // because a response arrived.
    reach_->answered();
  }
  for (auto& [key, listener] : listeners_) {
    // takeConsistentSnapshot returns a list only for targets that have something to deliver at
    // this point, given the resume token.
    if (auto documents = listener.target.takeConsistentSnapshot(resumeToken)) {
      emit listener.delivery->delivered(*documents);
      keepInCache(listener.target, *documents);
    }
  }
}

void ListenSession::keepInCache(const ListenTarget& target,
                                const QList<DocumentSnapshot>& documents) {
  if (!cache_) return;
  const QString userId = tokens_->signedInUserId();
  // A query target keeps its whole result; a single-document target keeps the first document of
  // the snapshot.
  if (target.query()) return cache_->keepQuery(userId, *target.query(), documents);
  cache_->keepDocument(userId, target.documentCollection(), documents.first());
}

void ListenSession::deliverFromCache(quint64 key) {
  const auto listener = listeners_.find(key);
  // Nothing is served from the cache without a cache, to a listener that is already gone, or to
  // one that has already received a snapshot.
  if (!cache_ || listener == listeners_.end() || listener->second.target.hasDelivered()) return;
  const ListenTarget& target = listener->second.target;
  const QString userId = tokens_->signedInUserId();
  // The listener is looked up again by key when the cache answers, because it may have been
  // removed or failed in the meantime.
  const auto deliver = [this, key](const QList<DocumentSnapshot>& kept) {
    const auto listener = listeners_.find(key);
    if (listener == listeners_.end()) return;
    if (auto documents = listener->second.target.takeCachedSnapshot(kept)) {
      emit listener->second.delivery->delivered(*documents);
    }
  };
  if (target.query()) {
    cache_->runQuery(userId, *target.query()).then(this, [deliver](const QuerySnapshot& kept) {
      deliver(kept.documents);
    });
    return;
  }
  cache_->get(userId, target.documentCollection(), target.documentId())
      .then(this, [deliver](const DocumentSnapshot& kept) { deliver({kept}); })
      .onFailed(this, [](const CloudError&) {
        // Never received: the listener waits for the service.
      });
}

void ListenSession::onUnreachable() {
  reach_->unreachable();
  // Every listener gets a chance at the cache; deliverFromCache skips any that has already had a
  // delivery.
  for (const auto& [key, listener] : listeners_) deliverFromCache(key);
}

void ListenSession::dropFromTargets(const std::string& documentName,
                                    const google::protobuf::RepeatedField<int32_t>& targetIds) {
  // An empty list names no target here, unlike a target change's.
  if (targetIds.empty()) return;
  forTargets(targetIds, [&](Listener& listener) { listener.target.drop(documentName); });
}

void ListenSession::listenAgainFromNothing(Listener& listener) {
  // Reached only from onResponse through onExistenceFilter, where a current-generation response
  // means stream_ is set.
  sendRemove(listener.targetId);
  const quint64 key = keysByTarget_.at(listener.targetId);
  keysByTarget_.erase(listener.targetId);
  listener.target.reset();
  listener.target.forgetResumeToken();
  // A fresh id, so responses still in flight for the old id find no listener and are skipped.
  listener.targetId = nextTargetId_++;
  keysByTarget_[listener.targetId] = key;
  // Sent again with its documents reset and no resume token, so the service sends the target's
  // full result.
  sendAdd(listener);
}

void ListenSession::sendAdd(const Listener& listener) {
  v1::ListenRequest request;
  request.set_database(databaseName_.toStdString());
  *request.mutable_add_target() = listener.target.request(listener.targetId);
  stream_->send(std::move(request));
}

void ListenSession::sendRemove(int targetId) {
  v1::ListenRequest request;
  request.set_database(databaseName_.toStdString());
  request.set_remove_target(targetId);
  stream_->send(std::move(request));
}

// Emits failed once, then forgets the listener the way remove does, but sends no remove request.
void ListenSession::fail(quint64 key, const CloudError& error) {
  const auto listener = listeners_.find(key);
  if (listener == listeners_.end()) return;
  emit listener->second.delivery->failed(error.code(), error.message());
  keysByTarget_.erase(listener->second.targetId);
  listener->second.delivery->deleteLater();
  listeners_.erase(listener);
  if (listeners_.empty()) closeStream();
}

void ListenSession::failAll(const CloudError& error) {
  while (!listeners_.empty()) fail(listeners_.begin()->first, error);
}

void ListenSession::onClosed(quint64 generation, const grpc::Status& status) {
  // Ignored for a stream already replaced or closed. Otherwise the generation is bumped so nothing
  // more from this stream counts.
  if (generation != generation_) return;
  ++generation_;
  stream_.reset();
  sessionCheck_.stop();
  if (listeners_.empty()) return;
  // Only one renewal per stretch of stream attempts; renewedForStream_ is cleared when any
  // response arrives.
  if (status.error_code() == grpc::StatusCode::UNAUTHENTICATED && !renewedForStream_) {
    // The token may have expired between its check and the stream's opening.
    renewedForStream_ = true;
    return openStreamWhen(tokens_->renewedIdToken());
  }
  if (!endsTransiently(status.error_code())) return failAll(errorOf(status));
  // UNAVAILABLE also marks the service unreachable and serves cached results before the retry;
  // other transient ends only retry.
  if (status.error_code() == grpc::StatusCode::UNAVAILABLE) onUnreachable();
  reconnectLater();
}

void ListenSession::reconnectLater() {
  // The pause is 250 ms × 2^min(failures, 8), capped at 10 s: 250, 500, 1000, 2000, 4000 and 8000
  // ms, then 10000 ms from the seventh attempt on.
  const auto pause = std::min(kFirstReconnectPause * (1 << std::min(failedAttempts_, 8)),
                              std::chrono::milliseconds(kLongestReconnectPause));
  ++failedAttempts_;
  reconnect_.start(pause);
}

bool ListenSession::sessionChanged() {
  // Checked by sessionCheck_ every second while a stream is open, and again before each response
  // is handled.
  if (tokens_->sessionGeneration() == streamSession_) return false;
  // Another user or a sign-out: the stream goes on in the new name, each target resuming where
  // it was (and refused if the new user may not read it).
  closeStream();
  openStream();
  return true;
}

ListenSession::Listener* ListenSession::listenerWithTarget(int targetId) {
  const auto key = keysByTarget_.find(targetId);
  if (key == keysByTarget_.end()) return nullptr;
  // keysByTarget_ is kept in step with listeners_, so at() finds the key's listener.
  return &listeners_.at(key->second);
}

template <typename Apply>
void ListenSession::forTargets(const google::protobuf::RepeatedField<int32_t>& targetIds,
                               Apply apply) {
  // An empty id list means every listener, as a target change uses it; dropFromTargets returns
  // before this where an empty list means none.
  if (targetIds.empty()) {
    for (auto& [key, listener] : listeners_) apply(listener);
    return;
  }
  for (const int targetId : targetIds) {
    // Ids without a listener, because it was removed, failed or given a new id, are skipped.
    if (Listener* listener = listenerWithTarget(targetId)) apply(*listener);
  }
}

}  // namespace corvane::platform::cloud::listen
