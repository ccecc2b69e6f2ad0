#include "AtomicWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/CloudError.h"

namespace corvane::platform::local::accounts {

namespace {
CloudError writeFailed(const QString& shownName, const QString& reason) {
  return CloudError(codes::kInternal,
                    QStringLiteral("Impossible d'écrire « %1 » : %2").arg(shownName, reason));
}

// Each folder from the top down, one that another thread has just made counting as made: on
// Windows, QDir::mkpath gives up when another thread makes one of its parent folders at that
// moment, as objects saved at once into a new folder do.
bool makeFolderPath(const QString& folder) {
  if (QFileInfo(folder).isDir()) return true;
  const QString parent = QFileInfo(folder).path();
  if (parent != folder && !makeFolderPath(parent)) return false;
  return QDir().mkdir(folder) || QFileInfo(folder).isDir();
}
}  // namespace

void writeAtomically(const QString& file, const QByteArray& bytes, const QString& shownName) {
  if (!makeFolderPath(QFileInfo(file).absolutePath())) {
    throw writeFailed(shownName, QStringLiteral("le dossier n'a pas pu être créé."));
  }
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    throw writeFailed(shownName, out.errorString());
  }
}

}  // namespace corvane::platform::local::accounts
