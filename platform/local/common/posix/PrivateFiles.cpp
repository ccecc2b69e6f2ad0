/*
 * Applies POSIX modes: new folders and files get owner-only permissions, and existing ones lose
 * their group and other bits through chmod. Every failure is ignored.
 */
#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::platform::local {

namespace {

void dropOthersAccess(const QByteArray& path, bool onlyFolders) {
  struct stat status {};
  if (::stat(path.constData(), &status) != 0) return;
  if (onlyFolders && !S_ISDIR(status.st_mode)) return;
  // Keeps only the owner bits, so 0755 becomes 0700 and 0644 becomes 0600; a mode with no group or
  // other bit is not touched.
  if (status.st_mode & 077) ::chmod(path.constData(), status.st_mode & 0700);
}

}  // namespace

void makePrivateFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  if (QFileInfo::exists(folder)) {
    dropOthersAccess(path, true);
    return;
  }
  // Only the last folder gets 0700 from mkdir; any missing parents get mkpath's default mode.
  QDir().mkpath(QFileInfo(folder).path());
  ::mkdir(path.constData(), 0700);
}

void createPrivateFile(const QString& file) {
  const int created =
      ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (created >= 0) ::close(created);
}

void closeFileToOthers(const QString& file) { dropOthersAccess(QFile::encodeName(file), false); }

}  // namespace corvane::platform::local
