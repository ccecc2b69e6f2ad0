/*
 * Builds the data paths: one folder under the user's data home, made on each call, that holds the
 * SQLite file, the object-storage folder and the cloud cache folder.
 */
#include "local/DataFolder.h"

#include "PrivateFiles.h"
#include "UserDataHome.h"

namespace corvane::platform::local {

QString defaultDataFolder() {
  const QString folder = userDataHome() + QStringLiteral("/Corvane");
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
