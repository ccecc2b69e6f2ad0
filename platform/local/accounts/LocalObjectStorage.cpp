/*
 * Keeps storage objects as files under one folder, and their content types in a sibling folder
 * named with the ".types" suffix, at the same relative path. Each path is split and checked by
 * StoragePath::segments on the caller's thread. Writes and removals also pass checkMayChange,
 * which allows only paths under the current user's own proofs folder. The worker then checks for
 * links right before touching any file. A CloudError thrown before the work is queued becomes an
 * already-failed future.
 */
#include "local/LocalObjectStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "AtomicWrite.h"
#include "platform/CloudError.h"
#include "platform/StoragePath.h"

namespace corvane::platform::local {

namespace {

constexpr const char* kObjectNotFound = "object-not-found";
const QString kProofsFolder = QStringLiteral("accounting_proofs");

CloudError objectNotFound(const QString& path) {
  return CloudError(kObjectNotFound, QStringLiteral("Fichier introuvable : « %1 ».").arg(path));
}

// The content types live in a folder beside the objects'.
const QString kTypesSuffix = QStringLiteral(".types");

CloudError notAllowed(const QString& path) {
  return CloudError(codes::kPermissionDenied,
                    QStringLiteral("Accès refusé au fichier « %1 ».").arg(path));
}

// Every part of the file's path below the store's folder that exists must be a real folder
// (or, for the last part, a real file): a link would take the operation somewhere else. Runs
// on the worker, right before the file is touched.
void checkNoLinkOnTheWay(const QString& folder, const QStringList& segments, const QString& path) {
  // For folder "/s" and path "a/b/c.pdf" this checks "/s/a", then "/s/a/b", then "/s/a/b/c.pdf",
  // stopping at the first part that does not exist yet.
  QString walked = folder;
  for (const QString& segment : segments) {
    walked += QLatin1Char('/') + segment;
    const QFileInfo part(walked);
    // The link test comes before exists(), because exists() follows links: a dangling link would
    // otherwise pass as a part not made yet.
    if (part.isSymbolicLink() || part.isJunction()) throw notAllowed(path);
    if (!part.exists()) return;  // not made yet
  }
}

}  // namespace

LocalObjectStorage::LocalObjectStorage(const QString& folder,
                                       std::shared_ptr<IdentitySource> identity)
    : folder_(QDir::cleanPath(QDir(folder).absolutePath())), identity_(std::move(identity)) {}

QFuture<void> LocalObjectStorage::putData(const QString& path, const QByteArray& bytes,
                                          const QString& contentType) {
  try {
    // fileOf throws invalid-argument for a bad path, which the catch below turns into a failed
    // future.
    const QString file = fileOf(path);
    const QString typeFile = typeFileOf(path);
    checkMayChange(path);
    return QtConcurrent::run(
        [folder = folder_, file, typeFile, bytes, path, type = contentType.toUtf8()] {
          checkNoLinkOnTheWay(folder, StoragePath::segments(path), path);
          // The types folder is checked too, since the type file is written first.
          checkNoLinkOnTheWay(folder + kTypesSuffix, StoragePath::segments(path), path);
          // The type is written before the object, so a failure writing the type leaves the object
          // unwritten.
          accounts::writeAtomically(typeFile, type, path);
          accounts::writeAtomically(file, bytes, path);
        });
  } catch (const CloudError& error) {
    return QtFuture::makeExceptionalFuture(error);
  }
}

QFuture<QString> LocalObjectStorage::downloadUrl(const QString& path) {
  try {
    // fileOf is evaluated in the capture, on the caller's thread, so a bad path throws here and is
    // caught below.
    return QtConcurrent::run([folder = folder_, file = fileOf(path), path] {
      checkNoLinkOnTheWay(folder, StoragePath::segments(path), path);
      if (!QFileInfo(file).isFile()) throw objectNotFound(path);
      // A file URL, percent-encoded: a space in the name becomes "%20".
      return QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    });
  } catch (const CloudError& error) {
    return QtFuture::makeExceptionalFuture<QString>(error);
  }
}

QString LocalObjectStorage::fullPath(const QString& path) const {
  // Rejoins the checked segments. Unlike the future-returning methods, a bad path throws straight
  // to the caller.
  return StoragePath::segments(path).join(QLatin1Char('/'));
}

QFuture<void> LocalObjectStorage::remove(const QString& path) {
  try {
    const QString file = fileOf(path);
    const QString typeFile = typeFileOf(path);
    checkMayChange(path);
    return QtConcurrent::run([folder = folder_, file, typeFile, path] {
      checkNoLinkOnTheWay(folder, StoragePath::segments(path), path);
      checkNoLinkOnTheWay(folder + kTypesSuffix, StoragePath::segments(path), path);
      if (!QFileInfo(file).isFile()) throw objectNotFound(path);
      // The type file's removal is not checked, so a missing type file does not stop the object's
      // removal.
      QFile::remove(typeFile);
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

QString LocalObjectStorage::contentType(const QString& path) const {
  QFile type(typeFileOf(path));
  // Empty when the object is missing or has no readable type file.
  if (!QFileInfo(fileOf(path)).isFile() || !type.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(type.readAll());
}

QString LocalObjectStorage::typeFileOf(const QString& path) const {
  return folder_ + kTypesSuffix + QLatin1Char('/') +
         StoragePath::segments(path).join(QLatin1Char('/'));
}

QString LocalObjectStorage::fileOf(const QString& path) const {
  return folder_ + QLatin1Char('/') + StoragePath::segments(path).join(QLatin1Char('/'));
}

void LocalObjectStorage::checkMayChange(const QString& path) const {
  const QStringList segments = StoragePath::segments(path);
  const QString userId = identity_ ? identity_->currentUserId() : QString();
  // With uid "u1", "accounting_proofs/u1/x.pdf" may change, but "accounting_proofs/u1" (two
  // segments) may not. With no identity or an empty uid, nothing may change.
  const bool own = !userId.isEmpty() && segments.size() >= 3 && segments[0] == kProofsFolder &&
                   segments[1] == userId;
  if (!own) throw notAllowed(path);
}

}  // namespace corvane::platform::local
