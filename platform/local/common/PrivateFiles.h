#pragma once
// Keeps the embedded backend's folder and database files to their owner: they hold every record
// and password hash. One implementation per operating system (posix/, windows/).

#include <QString>

namespace corvane::platform::local {

// Makes `folder` (and its parents) when missing, closed to other users; a folder that exists is
// closed to them too. Failing quietly: using the folder then fails and says why.
void makePrivateFolder(const QString& folder);
// Creates `file` empty and private when it does not exist yet; an existing file is left alone.
// SQLite gives its journal files the access of the database file, so that one is enough.
void createPrivateFile(const QString& file);
// Takes other users' access away from an existing file (made by an older version); changes
// nothing else.
void closeFileToOthers(const QString& file);

}  // namespace corvane::platform::local
