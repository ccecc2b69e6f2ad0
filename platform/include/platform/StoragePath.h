#pragma once
// The checks every object-storage backend makes on a path before anything is touched.

#include <QString>
#include <QStringList>

namespace corvane::platform {

class StoragePath {
 public:
  // The path's segments. Throws CloudError "invalid-argument" when the path is empty or a
  // segment is empty, "." or "..", holds a backslash, a NUL or a ":", ends with a dot or a
  // blank, or is a Windows device name (CON, NUL, COM1, ...), so that one path names one file
  // on every system.
  static QStringList segments(const QString& path);
  // The path as the bucket names it: without leading, trailing or repeated slashes.
  static QString normalised(const QString& path);
};

}  // namespace corvane::platform
