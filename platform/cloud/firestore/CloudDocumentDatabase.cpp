/*
 * Serves the document database through its REST API and listen stream for the signed-in user, with
 * an on-disk cache when a folder is given. Every request goes through ask(), which tells the
 * shared ServiceReach whether the service answered. When the service is offline, reads try the
 * cache first; they also fill the cache after an answer and fall back to it when no answer comes.
 * Writes are refused at once while offline. userNow() runs before each operation so the contact
 * file follows the current user. Names are checked before any URL is built, and errors thrown
 * while building a request are returned as failed futures or queued listener errors, never as
 * exceptions.
 */
#include "cloud/CloudDocumentDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <atomic>

#include "cache/DocumentCache.h"
#include "cache/OfflineErrors.h"
#include "cache/ServiceReach.h"
#include "firestore/FirestoreQuery.h"
#include "firestore/FirestoreValue.h"
#include "firestore/FirestoreWrite.h"
#include "listen/ListenClient.h"
#include "rest/RestClient.h"
#include "rest/ServiceError.h"

namespace corvane::platform::cloud {

namespace {

constexpr int kGeneratedIdLength = 20;
constexpr int kNotFound = 404;

QString generatedId() {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString id;
  for (int i = 0; i < kGeneratedIdLength; ++i) {
    // Taking the bound as size minus one leaves out the trailing NUL, so each of the 20 characters
    // is drawn from the 62 letters and digits.
    id += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
  }
  return id;
}

// A name that could step out of its place in the document's path is refused before any request.
const QString& checkedSegment(const QString& segment) {
  // An id such as "a/b" or ".." would address another path once joined, so it fails with
  // invalid-argument.
  if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..") ||
      segment.contains(QLatin1Char('/'))) {
    throw CloudError(codes::kInvalidArgument,
                     QStringLiteral("Invalid collection or document name: \"%1\"").arg(segment));
  }
  return segment;
}

RestRequest jsonRequest(const QByteArray& method, const QUrl& url, const QJsonObject& body) {
  return RestRequest{method, url, QJsonDocument(body).toJson(QJsonDocument::Compact),
                     "application/json"};
}

// The id is the last segment of the document's full name, and a snapshot built here always exists.
DocumentSnapshot snapshotOf(const QJsonObject& document) {
  const QString name = document.value(QLatin1String("name")).toString();
  return DocumentSnapshot{
      name.section(QLatin1Char('/'), -1), true,
      firestore::decodeFields(document.value(QLatin1String("fields")).toObject())};
}

QuerySnapshot querySnapshotOf(const RestReply& reply) {
  if (!reply.ok()) throw serviceError(reply);
  QuerySnapshot snapshot;
  // Entries of the query answer without a "document" object are skipped, so they add nothing to
  // the snapshot.
  for (const QJsonValue& entry : QJsonDocument::fromJson(reply.body).array()) {
    const QJsonValue document = entry.toObject().value(QLatin1String("document"));
    if (document.isObject()) snapshot.documents.append(snapshotOf(document.toObject()));
  }
  return snapshot;
}

DocumentSnapshot documentSnapshotOf(const QString& id, const RestReply& reply) {
  // Only a 404 whose error code is also not-found means the document is missing, and that case is
  // answered as a snapshot with exists false. Any other 404 throws.
  if (reply.status == kNotFound && serviceError(reply).code() == QLatin1String(codes::kNotFound)) {
    return DocumentSnapshot{id, false, {}};
  }
  if (!reply.ok()) throw serviceError(reply);
  return snapshotOf(reply.object());
}

template <typename T>
QFuture<T> failed(const std::exception_ptr& error) {
  return QtFuture::makeExceptionalFuture<T>(error);
}

// A listener that cannot even be asked for (a bad name) hears of it as of any refusal: once,
// later, on its context's thread, unless its registration is gone by then.
ListenerRegistration refusedListener(QObject* context, const CloudError& error,
                                     ListenErrorHandler onError) {
  // The flag is read when the queued call runs, so removing the registration before the event loop
  // gets there silences the error.
  auto active = std::make_shared<std::atomic_bool>(true);
  QMetaObject::invokeMethod(
      context,
      [active, error, onError = std::move(onError)] {
        if (*active && onError) onError(error);
      },
      Qt::QueuedConnection);
  return ListenerRegistration([active] { active->store(false); });
}

}  // namespace

// A cache exists only when a folder source is given. The listen client is handed the same cache
// and reach as the requests use.
CloudDocumentDatabase::CloudDocumentDatabase(const CloudProject& project,
                                             std::shared_ptr<IdTokenSource> tokens,
                                             std::function<QString()> cacheFolder)
    : databaseName_(
          QStringLiteral("projects/%1/databases/(default)").arg(project.options.projectId)),
      root_(project.endpoints.firestore),
      tokens_(tokens),
      cache_(cacheFolder ? std::make_shared<cache::DocumentCache>(std::move(cacheFolder),
                                                                  project.options.projectId)
                         : nullptr),
      reach_(std::make_shared<cache::ServiceReach>()),
      rest_(std::make_unique<RestClient>(tokens)),
      listen_(std::make_unique<listen::ListenClient>(project, tokens, cache_, reach_)) {}

CloudDocumentDatabase::~CloudDocumentDatabase() = default;

// Either check may throw, so callers build names inside their try blocks.
QString CloudDocumentDatabase::documentName(const QString& collection, const QString& id) const {
  return databaseName_ + QStringLiteral("/documents/") + checkedSegment(collection) +
         QLatin1Char('/') + checkedSegment(id);
}

QUrl CloudDocumentDatabase::documentsUrl(const QString& suffix) const {
  return QUrl(root_ + QStringLiteral("/v1/") + databaseName_ + QStringLiteral("/documents") +
              suffix);
}

QString CloudDocumentDatabase::userNow() const {
  const QString userId = tokens_->signedInUserId();
  // Without a cache, reach keeps no contact file. An unchanged path returns early in
  // useContactFile(), and an empty user gives an empty path, which keeps the time nowhere.
  if (cache_) reach_->useContactFile(cache_->contactFile(userId));
  return userId;
}

// Any reply, even an error status, counts as an answer. Only an "unavailable" or deadline failure
// marks the service unreachable, and the failure is rethrown in either case.
QFuture<RestReply> CloudDocumentDatabase::ask(const RestRequest& request) {
  return rest_->send(request)
      .then(QtFuture::Launch::Sync,
            [reach = reach_](const RestReply& reply) {
              reach->answered();
              return reply;
            })
      .onFailed([reach = reach_](const CloudError& error) -> RestReply {
        if (cache::isNoAnswer(error)) reach->unreachable();
        throw;
      });
}

QFuture<void> CloudDocumentDatabase::commit(const QJsonObject& write) {
  userNow();
  // Screens await their writes: one that could only wait for the service would keep them
  // waiting, and one queued for later would be neither done nor refused.
  if (reach_->offline()) return QtFuture::makeExceptionalFuture(cache::offlineWrite());
  // Each commit carries exactly one write.
  const QJsonObject body{{QLatin1String("writes"), QJsonArray{write}}};
  return ask(jsonRequest("POST", documentsUrl(QStringLiteral(":commit")), body))
      .then(QtFuture::Launch::Sync, [](const RestReply& reply) {
        if (!reply.ok()) throw serviceError(reply);
      });
}

QFuture<QString> CloudDocumentDatabase::add(const QString& collection, const QVariantMap& data) {
  const QString id = generatedId();
  // The id is made locally, so it is known before the write. It is returned only once the set
  // succeeds, and a failed set fails this future instead.
  return set(collection, id, data, SetMode::Replace).then(QtFuture::Launch::Sync, [id] {
    return id;
  });
}

QFuture<void> CloudDocumentDatabase::set(const QString& collection, const QString& id,
                                         const QVariantMap& data, SetMode mode) {
  try {
    return commit(firestore::documentWrite(
        documentName(collection, id), data,
        mode == SetMode::Merge ? firestore::WriteKind::Merge : firestore::WriteKind::Replace));
  } catch (const CloudError&) {
    // The error is thrown before any future exists, so it is wrapped; callers then only ever await
    // a future.
    return failed<void>(std::current_exception());
  }
}

QFuture<void> CloudDocumentDatabase::update(const QString& collection, const QString& id,
                                            const QVariantMap& data) {
  try {
    return commit(
        firestore::documentWrite(documentName(collection, id), data, firestore::WriteKind::Update));
  } catch (const CloudError&) {
    return failed<void>(std::current_exception());
  }
}

QFuture<void> CloudDocumentDatabase::remove(const QString& collection, const QString& id) {
  try {
    return commit(firestore::deleteWrite(documentName(collection, id)));
  } catch (const CloudError&) {
    return failed<void>(std::current_exception());
  }
}

QFuture<DocumentSnapshot> CloudDocumentDatabase::get(const QString& collection, const QString& id) {
  try {
    // Each name is percent-encoded so that characters such as "?" or "#" stay inside the path.
    const QString path = QStringLiteral("/") +
                         QString::fromLatin1(QUrl::toPercentEncoding(checkedSegment(collection))) +
                         QLatin1Char('/') +
                         QString::fromLatin1(QUrl::toPercentEncoding(checkedSegment(id)));
    const QString userId = userNow();
    if (cache_ && reach_->offline()) {
      // What was never received is asked of the service after all: it may be back.
      try {
        // The cache's answer is waited for here. A document never kept throws notReceivedYet, is
        // swallowed, and the service is asked instead.
        return QtFuture::makeReadyFuture(cache_->get(userId, collection, id).result());
      } catch (const CloudError&) {
      }
    }
    return ask(RestRequest("GET", documentsUrl(path)))
        .then(QtFuture::Launch::Sync,
              [id, collection, userId, cache = cache_](const RestReply& reply) {
                // A missing document is kept too, which drops it from the cache once the service
                // says it is gone.
                const DocumentSnapshot document = documentSnapshotOf(id, reply);
                if (cache) cache->keepDocument(userId, collection, document);
                return document;
              })
        .onFailed([id, collection, userId, cache = cache_](const CloudError& error) {
          // Refusals, and every failure when there is no cache, are rethrown. With no answer, the
          // cache answers and fails with notReceivedYet if it holds nothing.
          if (!cache || !cache::isNoAnswer(error)) throw;
          return cache->get(userId, collection, id).result();
        });
  } catch (const CloudError&) {
    return failed<DocumentSnapshot>(std::current_exception());
  }
}

QFuture<QuerySnapshot> CloudDocumentDatabase::runQuery(const Query& query) {
  try {
    checkedSegment(query.collection);
    const QString userId = userNow();
    if (cache_ && reach_->offline()) {
      // An empty answer may be one the cache never received: the service is asked after all.
      const QuerySnapshot kept = cache_->runQuery(userId, query).result();
      // Only a non-empty kept answer is served while offline; an empty one falls through to the
      // service.
      if (!kept.documents.isEmpty()) return QtFuture::makeReadyFuture(kept);
    }
    return ask(jsonRequest("POST", documentsUrl(QStringLiteral(":runQuery")),
                           firestore::structuredQuery(query)))
        .then(QtFuture::Launch::Sync,
              [query, userId, cache = cache_](const RestReply& reply) {
                const QuerySnapshot snapshot = querySnapshotOf(reply);
                // The answer replaces what the cache held for this query, so documents the service
                // no longer returns leave the cache.
                if (cache) cache->keepQuery(userId, query, snapshot.documents);
                return snapshot;
              })
        .onFailed([query, userId, cache = cache_](const CloudError& error) {
          if (!cache || !cache::isNoAnswer(error)) throw;
          // With no answer, an empty cached result comes back as an empty snapshot, not as an
          // error.
          return cache->runQuery(userId, query).result();
        });
  } catch (const CloudError&) {
    return failed<QuerySnapshot>(std::current_exception());
  }
}

ListenerRegistration CloudDocumentDatabase::listenQuery(const Query& query, QObject* context,
                                                        QuerySnapshotHandler onSnapshot,
                                                        ListenErrorHandler onError) {
  try {
    checkedSegment(query.collection);
    userNow();
    return listen_->listen(
        listen::ListenTarget::forQuery(documentsRoot(), query), context,
        [onSnapshot = std::move(onSnapshot)](const QList<DocumentSnapshot>& documents) {
          onSnapshot(QuerySnapshot{documents});
        },
        std::move(onError));
  } catch (const CloudError& error) {
    // A bad name is not thrown to the caller; it reaches onError later on the context's thread,
    // like any refusal.
    return refusedListener(context, error, std::move(onError));
  }
}

ListenerRegistration CloudDocumentDatabase::listenDocument(const QString& collection,
                                                           const QString& id, QObject* context,
                                                           DocumentSnapshotHandler onSnapshot,
                                                           ListenErrorHandler onError) {
  try {
    userNow();
    return listen_->listen(
        listen::ListenTarget::forDocument(documentsRoot(), checkedSegment(collection),
                                          checkedSegment(id)),
        context,
        [onSnapshot = std::move(onSnapshot)](const QList<DocumentSnapshot>& documents) {
          // The listen client reports a list for both kinds of target; for a document target only
          // its first entry is passed on.
          onSnapshot(documents.first());
        },
        std::move(onError));
  } catch (const CloudError& error) {
    return refusedListener(context, error, std::move(onError));
  }
}

ListenStatistics CloudDocumentDatabase::listenStatistics() const { return listen_->statistics(); }

ListenerRegistration CloudDocumentDatabase::listenConnection(QObject* context,
                                                             ConnectionStateHandler onChange) {
  userNow();
  // One flag guards both the signal and the first report, so a call already queued does nothing
  // once the registration is removed.
  auto active = std::make_shared<std::atomic_bool>(true);
  const auto tell = [active, reach = reach_, onChange = std::move(onChange)] {
    if (*active) onChange(reach->state());
  };
  // changed() may be emitted on any thread; the queued connection runs the handler on the
  // context's thread.
  const QMetaObject::Connection connection = QObject::connect(
      reach_.get(), &cache::ServiceReach::changed, context, tell, Qt::QueuedConnection);
  // The current state is posted once at the start, so the handler hears it even if it never
  // changes.
  QMetaObject::invokeMethod(context, tell, Qt::QueuedConnection);
  return ListenerRegistration([active, connection] {
    active->store(false);
    QObject::disconnect(connection);
  });
}

QString CloudDocumentDatabase::documentsRoot() const {
  // This is the documents root without the service's URL, as listen targets take it.
  return databaseName_ + QStringLiteral("/documents");
}

}  // namespace corvane::platform::cloud
