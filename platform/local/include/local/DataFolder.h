#pragma once
// Where the embedded backend keeps its files: the user's data folder (the XDG data home on Linux,
// the roaming application data on Windows). The folder is private to the user, as the database
// holds every record and password hash.

#include <QString>

namespace corvane::platform::local {

// $XDG_DATA_HOME/Corvane (default ~/.local/share/Corvane) on Linux, %APPDATA%\Corvane on
// Windows; created private when missing and closed to other users when it exists. Answered even
// when it cannot be made: opening the database there then fails and says why.
QString defaultDataFolder();
// The database file inside a data folder.
QString databasePath(const QString& dataFolder);
// The object storage folder inside a data folder.
QString storageFolder(const QString& dataFolder);
// The cloud backend's cache of what its service sent, inside a data folder.
QString cloudCacheFolder(const QString& dataFolder);

}  // namespace corvane::platform::local
