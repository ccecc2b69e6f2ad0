#pragma once
// Objects kept as files under one folder (local::storageFolder of the data folder).
// Paths are checked before anything is touched, so no path can reach outside the folder.
// Writes replace a file atomically; futures complete on the global thread pool.
// A missing object fails with "object-not-found". Safe to call from any thread.

#include <QString>

#include "platform/ObjectStorage.h"

namespace corvane::platform::local {

class LocalObjectStorage : public ObjectStorage {
 public:
  // The folder is created at the first write.
  explicit LocalObjectStorage(const QString& folder);

  // The content type is not kept: a file:// address carries none.
  QFuture<void> putData(const QString& path, const QByteArray& bytes,
                        const QString& contentType) override;
  QFuture<QString> downloadUrl(const QString& path) override;
  QString fullPath(const QString& path) const override;
  QFuture<void> remove(const QString& path) override;

 private:
  // The object's file; throws CloudError "invalid-argument" for a refused path.
  QString fileOf(const QString& path) const;

  QString folder_;
};

}  // namespace corvane::platform::local
