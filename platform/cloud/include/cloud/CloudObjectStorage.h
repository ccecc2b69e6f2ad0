#pragma once
// The project's storage bucket over the object storage's REST API, in the signed-in user's
// name (the bucket's security rules decide). Paths are checked as by every backend before any
// request; the download URL carries the object's download token.

#include <memory>

#include "cloud/CloudEndpoints.h"
#include "cloud/IdTokenSource.h"
#include "platform/ObjectStorage.h"

namespace corvane::platform::cloud {

class RestClient;

class CloudObjectStorage : public ObjectStorage {
 public:
  CloudObjectStorage(const CloudProject& project, std::shared_ptr<IdTokenSource> tokens);
  ~CloudObjectStorage() override;

  QFuture<void> putData(const QString& path, const QByteArray& bytes,
                        const QString& contentType) override;
  QFuture<QString> downloadUrl(const QString& path) override;
  QString fullPath(const QString& path) const override;
  QFuture<void> remove(const QString& path) override;

 private:
  QString objectsRoot() const;
  QString objectUrl(const QString& path) const;

  QString root_;
  QString bucket_;
  std::unique_ptr<RestClient> rest_;
};

}  // namespace corvane::platform::cloud
