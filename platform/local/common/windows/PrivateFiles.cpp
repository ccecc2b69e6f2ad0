#include "PrivateFiles.h"

#include <QDir>

namespace corvane::platform::local {

// The data folder sits in the user's profile, whose access list (the user, the system and the
// administrators) every folder and file made inside it inherits: there is nothing to close, and
// SQLite may create the database file itself.

void makePrivateFolder(const QString& folder) { QDir().mkpath(folder); }

void createPrivateFile(const QString&) {}

void closeFileToOthers(const QString&) {}

}  // namespace corvane::platform::local
