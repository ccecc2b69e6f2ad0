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
}  // namespace

void writeAtomically(const QString& file, const QByteArray& bytes, const QString& shownName) {
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
    throw writeFailed(shownName, QStringLiteral("le dossier n'a pas pu être créé."));
  }
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    throw writeFailed(shownName, out.errorString());
  }
}

}  // namespace corvane::platform::local::accounts
