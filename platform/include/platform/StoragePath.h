#pragma once
// The checks every object-storage backend makes on a path before anything is touched.

#include <QString>
#include <QStringList>

namespace corvane::platform {

class StoragePath {
 public:
  // The path's segments. Throws CloudError "invalid-argument" when the path is empty or a
  // segment is empty, "." or "..", or holds a backslash or a NUL.
  static QStringList segments(const QString& path);
  // The path as the bucket names it: without leading, trailing or repeated slashes.
  static QString normalised(const QString& path);
};

}  // namespace corvane::platform
