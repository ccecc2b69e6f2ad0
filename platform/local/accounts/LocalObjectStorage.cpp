#include "local/LocalObjectStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "StoragePath.h"
#include "platform/CloudError.h"

namespace corvane::platform::local {

namespace {

constexpr const char* kObjectNotFound = "object-not-found";

CloudError objectNotFound(const QString& path) {
  return CloudError(kObjectNotFound, QStringLiteral("Fichier introuvable : « %1 ».").arg(path));
}

CloudError writeFailed(const QString& path, const QString& reason) {
  return CloudError(codes::kInternal,
                    QStringLiteral("Impossible d'enregistrer « %1 » : %2").arg(path, reason));
}

void writeAtomically(const QString& file, const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
    throw writeFailed(path, QStringLiteral("le dossier n'a pas pu être créé."));
  }
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    throw writeFailed(path, out.errorString());
  }
}

}  // namespace

LocalObjectStorage::LocalObjectStorage(const QString& folder)
    : folder_(QDir::cleanPath(QDir(folder).absolutePath())) {}

QFuture<void> LocalObjectStorage::putData(const QString& path, const QByteArray& bytes,
                                          const QString& /*contentType*/) {
  try {
    return QtConcurrent::run(writeAtomically, fileOf(path), path, bytes);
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
