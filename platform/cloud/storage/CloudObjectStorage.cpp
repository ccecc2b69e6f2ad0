/*
 * Uploads, links and deletes objects of the project's bucket through the storage REST API, with
 * requests authorised as "Firebase <token>". Each operation checks and normalises the path, then
 * sends one request. A synchronous continuation turns a reply outside 2xx into a CloudError, and
 * 404 into object-not-found. A CloudError thrown while the request is built becomes a failed
 * future rather than escaping the call.
 */
#include "cloud/CloudObjectStorage.h"

#include <QJsonObject>

#include "platform/StoragePath.h"
#include "rest/RestClient.h"
#include "rest/ServiceError.h"

namespace corvane::platform::cloud {

namespace {

constexpr int kNotFound = 404;

// Failures as the embedded storage words them where it has a word of its own.
CloudError storageError(const RestReply& reply, const QString& path) {
  if (reply.status == kNotFound) {
    return CloudError(QStringLiteral("object-not-found"),
                      QStringLiteral("Fichier introuvable : « %1 ».").arg(path));
  }
  return serviceError(reply);
}

QString checkedPath(const QString& path) {
  // Called only for its checks; the segments are discarded.
  StoragePath::segments(path);
  return StoragePath::normalised(path);
}

template <typename T>
QFuture<T> failed(const std::exception_ptr& error) {
  // An already-failed future, so callers see every error the same way.
  return QtFuture::makeExceptionalFuture<T>(error);
}

}  // namespace

CloudObjectStorage::CloudObjectStorage(const CloudProject& project,
                                       std::shared_ptr<IdTokenSource> tokens)
    : root_(project.endpoints.storage),
      bucket_(project.options.storageBucket),
      rest_(std::make_unique<RestClient>(std::move(tokens), "Firebase")) {}

CloudObjectStorage::~CloudObjectStorage() = default;

QString CloudObjectStorage::objectsRoot() const {
  // Object collection URL: root + "/v0/b/" + encoded bucket + "/o".
  return root_ + QStringLiteral("/v0/b/") + QString::fromLatin1(QUrl::toPercentEncoding(bucket_)) +
         QStringLiteral("/o");
}

QString CloudObjectStorage::objectUrl(const QString& path) const {
  // The whole path is encoded as one segment, slashes included: "a/b.png" becomes "a%2Fb.png".
  return objectsRoot() + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(path));
}

QFuture<void> CloudObjectStorage::putData(const QString& path, const QByteArray& bytes,
                                          const QString& contentType) {
  try {
    const QString name = checkedPath(path);
    // A media upload names the object in the query string, not in the path.
    const QUrl url(objectsRoot() + QStringLiteral("?uploadType=media&name=") +
                       QString::fromLatin1(QUrl::toPercentEncoding(name)),
                   QUrl::StrictMode);
    return rest_->send(RestRequest("POST", url, bytes, contentType.toUtf8()))
        .then(QtFuture::Launch::Sync, [name](const RestReply& reply) {
          if (!reply.ok()) throw storageError(reply, name);
        });
  } catch (const CloudError&) {
    return failed<void>(std::current_exception());
  }
}

QFuture<QString> CloudObjectStorage::downloadUrl(const QString& path) {
  try {
    const QString name = checkedPath(path);
    const QString address = objectUrl(name);
    return rest_->send(RestRequest("GET", QUrl(address, QUrl::StrictMode)))
        .then(QtFuture::Launch::Sync, [name, address](const RestReply& reply) {
          if (!reply.ok()) throw storageError(reply, name);
          // The object's metadata may list several comma-separated tokens; only the first is used.
          const QString token = reply.object()
                                    .value(QLatin1String("downloadTokens"))
                                    .toString()
                                    .section(QLatin1Char(','), 0, 0);
          // Without a token no public link can be formed, so the call fails with
          // failed-precondition.
          if (token.isEmpty()) {
            throw CloudError(codes::kFailedPrecondition,
                             QStringLiteral("The object %1 has no download token").arg(name));
          }
          // The link is the object URL with "?alt=media&token=" and the encoded token.
          return address + QStringLiteral("?alt=media&token=") +
                 QString::fromLatin1(QUrl::toPercentEncoding(token));
        });
  } catch (const CloudError&) {
    return failed<QString>(std::current_exception());
  }
}

QString CloudObjectStorage::fullPath(const QString& path) const {
  // Normalises without the checks the operations make.
  return StoragePath::normalised(path);
}

QFuture<void> CloudObjectStorage::remove(const QString& path) {
  try {
    const QString name = checkedPath(path);
    return rest_->send(RestRequest("DELETE", QUrl(objectUrl(name), QUrl::StrictMode)))
        .then(QtFuture::Launch::Sync, [name](const RestReply& reply) {
          if (!reply.ok()) throw storageError(reply, name);
        });
  } catch (const CloudError&) {
    return failed<void>(std::current_exception());
  }
}

}  // namespace corvane::platform::cloud
