#pragma once
// Objects kept as files under one folder (local::storageFolder of the data folder).
// Paths are checked before anything is touched, and every folder on the way is a real folder
// inside the store's own (a symbolic link planted there is refused, never followed), so no
// path can reach outside it. A signed-in user writes and deletes only under
// "accounting_proofs/<their id>/", as the cloud rules allow; anything else is
// "permission-denied". Writes replace a file atomically; futures complete on the global thread
// pool. A missing object fails with "object-not-found". Each object's content type is kept in
// a folder beside the objects', so that no object path can collide with it. Safe to call from
// any thread.

#include <QString>
#include <QStringList>

#include <memory>

#include "local/IdentitySource.h"
#include "platform/ObjectStorage.h"

namespace corvane::platform::local {

class LocalObjectStorage : public ObjectStorage {
 public:
  // The folder is created at the first write; `identity` says who is signed in.
  LocalObjectStorage(const QString& folder, std::shared_ptr<IdentitySource> identity);

  QFuture<void> putData(const QString& path, const QByteArray& bytes,
                        const QString& contentType) override;
  QFuture<QString> downloadUrl(const QString& path) override;
  // Throws CloudError "invalid-argument" for a refused path, as the other operations fail.
  QString fullPath(const QString& path) const override;
  QFuture<void> remove(const QString& path) override;
  // The type the object was stored with; empty when there is no such object.
  QString contentType(const QString& path) const;

 private:
  // The object's file; throws CloudError "invalid-argument" for a refused path.
  QString fileOf(const QString& path) const;
  // Throws CloudError "permission-denied" unless the signed-in user may change `path`.
  void checkMayChange(const QString& path) const;
  QString typeFileOf(const QString& path) const;

  QString folder_;
  std::shared_ptr<IdentitySource> identity_;
};

}  // namespace corvane::platform::local
