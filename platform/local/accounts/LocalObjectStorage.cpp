#include "local/LocalObjectStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "AtomicWrite.h"
#include "platform/CloudError.h"
#include "platform/StoragePath.h"

namespace corvane::platform::local {

namespace {

constexpr const char* kObjectNotFound = "object-not-found";

CloudError objectNotFound(const QString& path) {
  return CloudError(kObjectNotFound, QStringLiteral("Fichier introuvable : « %1 ».").arg(path));
}

}  // namespace

LocalObjectStorage::LocalObjectStorage(const QString& folder)
    : folder_(QDir::cleanPath(QDir(folder).absolutePath())) {}

QFuture<void> LocalObjectStorage::putData(const QString& path, const QByteArray& bytes,
                                          const QString& /*contentType*/) {
  try {
    return QtConcurrent::run(accounts::writeAtomically, fileOf(path), bytes, path);
  } catch (const CloudError& error) {
    return QtFuture::makeExceptionalFuture(error);
  }
}

QFuture<QString> LocalObjectStorage::downloadUrl(const QString& path) {
  try {
    return QtConcurrent::run([file = fileOf(path), path] {
      if (!QFileInfo(file).isFile()) throw objectNotFound(path);
      return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    });
  } catch (const CloudError& error) {
    return QtFuture::makeExceptionalFuture<QString>(error);
  }
}

QString LocalObjectStorage::fullPath(const QString& path) const {
  return StoragePath::normalised(path);
}

QFuture<void> LocalObjectStorage::remove(const QString& path) {
  try {
    return QtConcurrent::run([file = fileOf(path), path] {
      if (!QFileInfo(file).isFile()) throw objectNotFound(path);
      QFile object(file);
      if (!object.remove()) {
        throw CloudError(
            codes::kInternal,
            QStringLiteral("Impossible de supprimer « %1 » : %2").arg(path, object.errorString()));
      }
    });
  } catch (const CloudError& error) {
    return QtFuture::makeExceptionalFuture(error);
  }
}

QString LocalObjectStorage::fileOf(const QString& path) const {
  return folder_ + QLatin1Char('/') + StoragePath::segments(path).join(QLatin1Char('/'));
}

}  // namespace corvane::platform::local
