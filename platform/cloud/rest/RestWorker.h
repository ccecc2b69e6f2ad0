#pragma once
// The thread side of RestClient: a queue of requests sent one after the other, each with a
// fresh ID token when the client has a token source, retried with a growing pause when no
// answer came or the service says it is unavailable. A request refused as unauthenticated is
// sent once more with a token renewed for it, since the token may have expired between its
// renewal and the request's arrival (a refused request did nothing, so sending it again is
// safe). Lives on the client's thread.

#include <QNetworkAccessManager>
#include <QObject>
#include <QPromise>

#include <deque>
#include <memory>

#include "rest/RestClient.h"

class QNetworkReply;

namespace corvane::platform::cloud {

class RestWorker : public QObject {
  Q_OBJECT

 public:
  RestWorker(std::shared_ptr<IdTokenSource> tokens, QByteArray scheme);
  // Fails whatever is still waiting with "cancelled".
  ~RestWorker() override;

  void enqueue(const RestRequest& request, std::shared_ptr<QPromise<RestReply>> promise);

 private:
  struct Pending {
    RestRequest request;
    std::shared_ptr<QPromise<RestReply>> promise;
    int attempt = 0;
    bool sentWithToken = false;
    bool tokenRenewed = false;
  };

  void startNext();
  void sendWith(QFuture<QString> idToken);
  void sendCurrent(const QString& idToken);
  void onFinished(QNetworkReply* reply);
  bool renewTokenOnce();
  bool retryLater();
  void complete(const RestReply& reply);
  void fail(const std::exception_ptr& error);

  std::shared_ptr<IdTokenSource> tokens_;
  QByteArray scheme_;
  QNetworkAccessManager* network_ = nullptr;
  std::deque<Pending> queue_;
  bool busy_ = false;
};

}  // namespace corvane::platform::cloud
