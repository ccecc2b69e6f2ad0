#pragma once
// The checks that keep an object path inside the storage folder.

#include <QString>
#include <QStringList>

namespace corvane::platform::local::accounts {

class StoragePath {
 public:
  // The path's segments. Throws CloudError "invalid-argument" when the path is empty or a
  // segment is empty, "." or "..", or holds a backslash or a NUL.
  static QStringList segments(const QString& path);
  // The path as the bucket names it: without leading, trailing or repeated slashes.
  static QString normalised(const QString& path);
};

}  // namespace corvane::platform::local::accounts
