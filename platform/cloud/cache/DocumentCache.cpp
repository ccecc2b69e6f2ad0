#include "cache/DocumentCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSet>

#include "cache/OfflineErrors.h"
#include "local/SqliteDocumentStore.h"

namespace corvane::platform::cloud::cache {

DocumentCache::DocumentCache(std::function<QString()> folder, QString projectId)
    : folderSource_(std::move(folder)), projectId_(std::move(projectId)) {}

DocumentCache::~DocumentCache() = default;

// The file's name stands for the project and the user without spelling either, so that no id
// can reach another path.
QString DocumentCache::pathFor(const QString& userId, const QString& suffix) {
  const QByteArray key = (projectId_ + QLatin1Char('\n') + userId).toUtf8();
  QString folder;
  {
    const std::lock_guard lock(mutex_);
    if (folder_.isEmpty()) {
      folder_ = folderSource_();
      QDir().mkpath(folder_);
    }
    folder = folder_;
  }
  return folder + QLatin1Char('/') +
         QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex()) +
         suffix;
}

QString DocumentCache::contactFile(const QString& userId) {
  return userId.isEmpty() ? QString() : pathFor(userId, QStringLiteral(".contact"));
}

std::shared_ptr<local::SqliteDocumentStore> DocumentCache::storeFor(const QString& userId) {
  if (userId.isEmpty()) return nullptr;
  const QString path = pathFor(userId, QStringLiteral(".db"));
  const std::lock_guard lock(mutex_);
  if (userId == openUser_ && store_) return store_;
  store_.reset();
  openUser_ = userId;
  try {
    // The cache holds what the service already let this user read.
    store_ = local::SqliteDocumentStore::openUnrestricted(path);
  } catch (const CloudError&) {
    // Without its file the client works as it would without a cache.
  }
  return store_;
}

void DocumentCache::keepDocument(const QString& userId, const QString& collection,
                                 const DocumentSnapshot& document) {
  const auto store = storeFor(userId);
  if (!store) return;
  if (document.exists) {
    store->set(collection, document.id, document.data, SetMode::Replace);
  } else {
    store->remove(collection, document.id);
  }
}

void DocumentCache::keepQuery(const QString& userId, const Query& query,
                              const QList<DocumentSnapshot>& documents) {
  const auto store = storeFor(userId);
  if (!store) return;
  QSet<QString> answered;
  for (const DocumentSnapshot& document : documents) {
    answered.insert(document.id);
    store->set(query.collection, document.id, document.data, SetMode::Replace);
  }
  // What the cache held for the query and the service no longer answers has gone (or left
  // the query: its own query, if any, brings it back).
  store->runQuery(query).then(
      QtFuture::Launch::Sync,
      [store, answered, collection = query.collection](const QuerySnapshot& held) {
        for (const DocumentSnapshot& document : held.documents) {
          if (!answered.contains(document.id)) store->remove(collection, document.id);
        }
      });
}

QFuture<DocumentSnapshot> DocumentCache::get(const QString& userId, const QString& collection,
                                             const QString& id) {
  const auto store = storeFor(userId);
  if (!store) return QtFuture::makeExceptionalFuture<DocumentSnapshot>(notReceivedYet());
  return store->get(collection, id)
      .then(QtFuture::Launch::Sync, [](const DocumentSnapshot& document) {
        if (!document.exists) throw notReceivedYet();
        return document;
      });
}

QFuture<QuerySnapshot> DocumentCache::runQuery(const QString& userId, const Query& query) {
  const auto store = storeFor(userId);
  if (!store) return QtFuture::makeReadyFuture(QuerySnapshot{});
  return store->runQuery(query);
}

}  // namespace corvane::platform::cloud::cache
