#include "local/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace corvane::platform::local {

QString defaultDataFolder() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  const QString folder = base + QStringLiteral("/Corvane");
  QDir().mkpath(folder);
  return folder;
}

QString databasePath(const QString& dataFolder) {
  return dataFolder + QStringLiteral("/corvane.sqlite3");
}

QString storageFolder(const QString& dataFolder) { return dataFolder + QStringLiteral("/storage"); }

}  // namespace corvane::platform::local
