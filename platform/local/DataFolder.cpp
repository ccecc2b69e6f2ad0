#include "local/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace corvane::platform::local {

namespace {

void makePrivateFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  struct stat status {};
  if (::stat(path.constData(), &status) == 0) {
    if (S_ISDIR(status.st_mode) && (status.st_mode & 077))
      ::chmod(path.constData(), status.st_mode & 0700);
    return;
  }
  QDir().mkpath(QFileInfo(folder).path());
  ::mkdir(path.constData(), 0700);
}

}  // namespace

QString defaultDataFolder() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  const QString folder = base + QStringLiteral("/Corvane");
  makePrivateFolder(folder);
  return folder;
}

QString databasePath(const QString& dataFolder) {
  return dataFolder + QStringLiteral("/corvane.sqlite3");
}

QString storageFolder(const QString& dataFolder) { return dataFolder + QStringLiteral("/storage"); }

QString cloudCacheFolder(const QString& dataFolder) {
  return dataFolder + QStringLiteral("/cloud-cache");
}

}  // namespace corvane::platform::local
