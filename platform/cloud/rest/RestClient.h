#pragma once
// One client's line to a REST service: requests go out one at a time, in the order they were
// started, from a thread of the client's own, and each future completes on that thread.
// Safe to call from any thread.

#include <QByteArray>
#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QThread>
#include <QUrl>

#include <memory>

namespace corvane::platform::cloud {

class IdTokenSource;
class RestWorker;

struct RestRequest {
  RestRequest(QByteArray method, QUrl url, QByteArray body = {}, QByteArray contentType = {},
              bool retryable = true)
      : method(std::move(method)),
        url(std::move(url)),
        body(std::move(body)),
        contentType(std::move(contentType)),
        retryable(retryable) {}

  QByteArray method;
  QUrl url;
  QByteArray body;
  QByteArray contentType;
  // Sent again when the connection is lost or the service asks to retry; false where a
  // repeated request could do something the user did not ask for.
  bool retryable;
};

struct RestReply {
  int status = 0;
  QByteArray body;

  bool ok() const { return status >= 200 && status < 300; }
  // The body as a JSON object; empty when it is not one.
  QJsonObject object() const;
};

class RestClient {
 public:
  // With `tokens`, every request carries the signed-in user's ID token as
  // "Authorization: <scheme> <token>" (none while nobody is signed in).
  explicit RestClient(std::shared_ptr<IdTokenSource> tokens = {}, QByteArray scheme = "Bearer");
  ~RestClient();
  RestClient(const RestClient&) = delete;
  RestClient& operator=(const RestClient&) = delete;

  // Any answer of the service completes the future, errors included; it fails with CloudError
  // "unavailable" (or "deadline-exceeded") only when no answer came, after the retries.
  QFuture<RestReply> send(const RestRequest& request);
  // An object living on the client's thread, for continuations and timers there.
  QObject* context() const;

 private:
  std::unique_ptr<QThread> thread_;
  RestWorker* worker_;
};

}  // namespace corvane::platform::cloud
