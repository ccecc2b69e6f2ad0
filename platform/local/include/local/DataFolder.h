#pragma once
// Where the embedded backend keeps its files: the user's data folder (XDG data home).

#include <QString>

namespace corvane::platform::local {

// $XDG_DATA_HOME/Corvane (default ~/.local/share/Corvane), created when missing.
QString defaultDataFolder();
// The database file inside a data folder.
QString databasePath(const QString& dataFolder);
// The object storage folder inside a data folder.
QString storageFolder(const QString& dataFolder);

}  // namespace corvane::platform::local
