#pragma once
// Binary objects (supporting-document images) stored at slash-separated paths.
// A path whose segment is empty, "." or "..", or holds a backslash or a NUL, is refused
// with invalid-argument before anything is touched.

#include <QByteArray>
#include <QFuture>
#include <QString>

namespace corvane::platform {

class ObjectStorage {
 public:
  virtual ~ObjectStorage() = default;

  virtual QFuture<void> putData(const QString& path, const QByteArray& bytes,
                                const QString& contentType) = 0;
  // An address from which the object can be read (file:// for the embedded store).
  virtual QFuture<QString> downloadUrl(const QString& path) = 0;
  // The object's full path inside the bucket, as stored in records.
  virtual QString fullPath(const QString& path) const = 0;
  virtual QFuture<void> remove(const QString& path) = 0;
};

}  // namespace corvane::platform
