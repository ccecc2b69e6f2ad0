/*
 * Works through one queue whose front is the request in flight, with busy_ marking that one is.
 * enqueue() starts it when idle. startNext() fetches a token, or skips that without a source, then
 * sendCurrent() sends it. onFinished() renews the token once on 401, retries after a pause when no
 * answer came or on 503, and otherwise calls complete() or fail(). Both pop the front, settle its
 * promise and call startNext().
 */
#include "rest/RestWorker.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "cloud/IdTokenSource.h"
#include "platform/CloudError.h"

namespace corvane::platform::cloud {

namespace {

constexpr int kMaxAttempts = 4;
// Pauses double from this one. Attempts 1, 2 and 3 wait 250, 500 and 1000 ms, and the fourth
// failure ends the request, so it is sent at most four times.
constexpr int kFirstPauseMs = 250;
// A transfer with no data for 20 s is aborted by Qt, which noAnswer() reports as
// deadline-exceeded.
constexpr int kTransferTimeoutMs = 20000;
constexpr int kUnauthorized = 401;
constexpr int kServiceUnavailable = 503;

CloudError noAnswer(const QNetworkReply& reply) {
  const bool timedOut = reply.error() == QNetworkReply::TimeoutError ||
                        reply.error() == QNetworkReply::OperationCanceledError;
  return CloudError(timedOut ? codes::kDeadlineExceeded : codes::kUnavailable,
                    QStringLiteral("Le service cloud ne répond pas : %1").arg(reply.errorString()));
}

}  // namespace

RestWorker::RestWorker(std::shared_ptr<IdTokenSource> tokens, QByteArray scheme)
    : tokens_(std::move(tokens)), scheme_(std::move(scheme)) {}

RestWorker::~RestWorker() {
  // Every queued promise fails here, the one in flight included.
  const CloudError cancelled(codes::kCancelled, QStringLiteral("Le client cloud a été fermé."));
  for (Pending& pending : queue_) {
    pending.promise->setException(std::make_exception_ptr(cancelled));
    pending.promise->finish();
  }
}

void RestWorker::enqueue(const RestRequest& request, std::shared_ptr<QPromise<RestReply>> promise) {
  queue_.push_back({request, std::move(promise)});
  // While busy, the request waits until startNext() reaches it.
  if (!busy_) startNext();
}

void RestWorker::startNext() {
  if (queue_.empty()) {
    busy_ = false;
    return;
  }
  busy_ = true;
  if (!tokens_) {
    sendCurrent({});
    return;
  }
  sendWith(tokens_->freshIdToken());
}

void RestWorker::sendWith(QFuture<QString> idToken) {
  // Both continuations run on the worker's thread; a failed token fetch fails the front request
  // with that exception, without retry.
  idToken.then(this, [this](const QString& token) { sendCurrent(token); }).onFailed(this, [this] {
    fail(std::current_exception());
  });
}

void RestWorker::sendCurrent(const QString& idToken) {
  // Created on first send, as a child of the worker.
  if (!network_) network_ = new QNetworkAccessManager(this);
  // Recorded so that a 401 leads to a renewal only when a token was actually sent.
  queue_.front().sentWithToken = !idToken.isEmpty();
  const RestRequest& request = queue_.front().request;
  QNetworkRequest outgoing(request.url);
  outgoing.setTransferTimeout(kTransferTimeoutMs);
  if (!request.contentType.isEmpty()) {
    outgoing.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
  }
  if (!idToken.isEmpty()) {
    outgoing.setRawHeader("Authorization", scheme_ + ' ' + idToken.toUtf8());
  }
  QNetworkReply* reply = network_->sendCustomRequest(outgoing, request.method, request.body);
  connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

void RestWorker::onFinished(QNetworkReply* reply) {
  reply->deleteLater();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // No HTTP status means no answer arrived. Any status, error statuses included, completes the
  // future.
  const bool answered = status.isValid();
  // A 401 is tried first: a refused request is renewed, not retried after a pause.
  if (answered && status.toInt() == kUnauthorized && renewTokenOnce()) return;
  if ((!answered || status.toInt() == kServiceUnavailable) && retryLater()) return;
  if (answered) {
    complete(RestReply{status.toInt(), reply->readAll()});
  } else {
    fail(std::make_exception_ptr(noAnswer(*reply)));
  }
}

bool RestWorker::retryLater() {
  Pending& pending = queue_.front();
  if (!pending.request.retryable || ++pending.attempt >= kMaxAttempts) return false;
  // Retrying through startNext() fetches a fresh token again; busy_ stays true during the pause,
  // so enqueue() starts nothing else.
  QTimer::singleShot(kFirstPauseMs << (pending.attempt - 1), this, [this] { startNext(); });
  return true;
}

bool RestWorker::renewTokenOnce() {
  Pending& pending = queue_.front();
  // Without a token sent, or after one renewal, the 401 reply becomes the request's answer.
  if (!pending.sentWithToken || pending.tokenRenewed) return false;
  pending.tokenRenewed = true;
  sendWith(tokens_->renewedIdToken());
  return true;
}

void RestWorker::complete(const RestReply& reply) {
  // Popped before its promise is settled and the next request starts.
  Pending pending = std::move(queue_.front());
  queue_.pop_front();
  pending.promise->addResult(reply);
  pending.promise->finish();
  startNext();
}

void RestWorker::fail(const std::exception_ptr& error) {
  Pending pending = std::move(queue_.front());
  queue_.pop_front();
  pending.promise->setException(error);
  pending.promise->finish();
  startNext();
}

}  // namespace corvane::platform::cloud
