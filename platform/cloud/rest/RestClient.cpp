#include "rest/RestClient.h"

#include <QJsonDocument>

#include "rest/RestWorker.h"

namespace corvane::platform::cloud {

QJsonObject RestReply::object() const { return QJsonDocument::fromJson(body).object(); }

RestClient::RestClient(std::shared_ptr<IdTokenSource> tokens, QByteArray scheme)
    : thread_(std::make_unique<QThread>()),
      worker_(new RestWorker(std::move(tokens), std::move(scheme))) {
  thread_->setObjectName(QStringLiteral("corvane-rest"));
  worker_->moveToThread(thread_.get());
  thread_->start();
}

RestClient::~RestClient() {
  if (QThread::currentThread() == thread_.get()) {
    // The last owner let go in a continuation on this very thread: it cannot wait for itself,
    // so the thread ends on its own and its object goes once it has.
    delete worker_;
    QThread* thread = thread_.release();
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->quit();
    return;
  }
  QMetaObject::invokeMethod(
      worker_, [worker = worker_] { delete worker; }, Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
}

QFuture<RestReply> RestClient::send(const RestRequest& request) {
  auto promise = std::make_shared<QPromise<RestReply>>();
  QFuture<RestReply> future = promise->future();
  promise->start();
  QMetaObject::invokeMethod(
      worker_, [worker = worker_, request, promise] { worker->enqueue(request, promise); });
  return future;
}

QObject* RestClient::context() const { return worker_; }

}  // namespace corvane::platform::cloud
