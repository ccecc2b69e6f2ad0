/*
 * Implements the document store over SQLite with one worker thread. Every read and write is queued
 * as a job on StoreWorker and answered as a QFuture. Each write runs in its own transaction and is
 * checked by an AccessRule taken when the call was made. It then tells the session, which
 * refreshes the live listeners it concerns. A live query keeps its last result on the worker and
 * patches it with this store's own writes instead of reading again. A restricted store ties the
 * rule and each listener to the user signed in at the call; an unrestricted one allows everything.
 */
#include "local/SqliteDocumentStore.h"

#include <QPromise>

#include <thread>
#include <type_traits>

#include "AccessRule.h"
#include "DocumentEdits.h"
#include "DocumentIds.h"
#include "DocumentJson.h"
#include "DocumentLimits.h"
#include "DocumentTable.h"
#include "LiveListener.h"
#include "SqliteConnection.h"
#include "SqliteTransaction.h"
#include "StoreSession.h"
#include "StoreWorker.h"

namespace corvane::platform::local {

namespace {

// Queues `work` (run on the worker with the session) and answers its result as a future.
template <typename T, typename Work>
QFuture<T> schedule(StoreWorker& worker, Work work) {
  auto promise = std::make_shared<QPromise<T>>();
  QFuture<T> future = promise->future();
  // The promise is started before queuing, so the future reports running at once. A CloudError
  // becomes the future's exception unchanged; any other std::exception becomes kInternal with its
  // message. finish() runs after either path.
  promise->start();
  worker.post([promise, work = std::move(work)](StoreSession& session) mutable {
    try {
      if constexpr (std::is_void_v<T>) {
        work(session);
      } else {
        promise->addResult(work(session));
      }
    } catch (const CloudError& error) {
      promise->setException(error);
    } catch (const std::exception& error) {
      promise->setException(CloudError(codes::kInternal, QString::fromUtf8(error.what())));
    }
    promise->finish();
  });
  return future;
}

// What a write needs of the stored document: only its owner (a replacement or a deletion, which
// must work even on a document that can no longer be decoded), or the whole document.
enum class Reads { Owner, Document };

// Only userId is copied, so a replacement or deletion is judged by ownership alone. A stored
// document without userId yields an empty map, which still differs from no document.
std::optional<QVariantMap> ownerOnly(const StoredOwner& owner) {
  QVariantMap document;
  if (owner.userId) document.insert(QStringLiteral("userId"), *owner.userId);
  return document;
}

// Applies one single-document write in its own transaction: `edit` turns the stored document
// (if any, as `reads` says) into the new one (none: delete it) from the data the caller wrote;
// listeners hear of it after the commit.
template <typename Edit>
void commitWrite(StoreSession& session, const AccessRule& rule, const QString& collection,
                 const QString& id, const QVariantMap& written, Reads reads, Edit edit) {
  // Path and written data are checked before any transaction opens, so invalid input fails without
  // touching the table.
  DocumentTable::checkPath(collection, id);
  DocumentLimits::checkWritten(written);
  DocumentTable& table = session.table();
  // beforeRead is true only for Reads::Document. An owner-only write leaves change.before empty,
  // and a query listener then treats the change as possibly affecting any query of the collection.
  DocumentChange change{collection, id, reads == Reads::Document, std::nullopt, std::nullopt, {}};
  {
    SqliteTransaction transaction(table.connection());
    std::optional<QVariantMap> before;
    if (reads == Reads::Document) {
      if (auto stored = table.find(collection, id)) before = std::move(stored->data);
      change.before = before;
    } else if (const auto owner = table.findOwner(collection, id)) {
      before = ownerOnly(*owner);
    }
    std::optional<QVariantMap> after = edit(before);
    if (after) {
      // The server time is applied before the size check, encoding and rule check, so the limits
      // and the rule see the document as it will be stored.
      after = DocumentEdits::withServerTime(*after, Timestamp::now());
      DocumentLimits::checkSize(collection, id, *after);
      change.afterJson = DocumentJson::encode(*after);
      // Any throw from the rule or the limits here happens before commit() is reached.
      rule.checkWrite(collection, id, before, after);
      // Listeners patch their results with this microsecond-rounded form, so a patched result
      // matches what a fresh read of the table would return.
      change.after = DocumentJson::asStored(*after);  // to the microsecond, as read back
      table.write(collection, id, change.afterJson, *change.after);
    } else {
      rule.checkWrite(collection, id, before, std::nullopt);
      table.erase(collection, id);
    }
    transaction.commit();
  }
  // Listeners hear of the change only after the transaction block has committed; a write that
  // throws never reaches this line.
  session.documentChanged(change);
}

QuerySnapshot snapshotOf(const QList<StoredDocument>& documents) {
  QuerySnapshot snapshot;
  snapshot.documents.reserve(documents.size());
  for (const StoredDocument& document : documents) {
    snapshot.documents.append(DocumentSnapshot{document.id, true, document.data});
  }
  return snapshot;
}

// A result nobody else holds: its parts are moved into the snapshot.
QuerySnapshot snapshotOf(QList<StoredDocument>&& documents) {
  QuerySnapshot snapshot;
  snapshot.documents.reserve(documents.size());
  for (StoredDocument& document : documents) {
    snapshot.documents.append(
        DocumentSnapshot{std::move(document.id), true, std::move(document.data)});
  }
  return snapshot;
}

// Joins each id and its stored JSON with NUL separators. For documents a and b this gives
// "a\0<json a>\0b\0<json b>\0", so any change of membership, order or content changes the
// signature.
QByteArray signatureOf(const QList<StoredDocument>& documents) {
  QByteArray signature;
  for (const StoredDocument& document : documents) {
    signature += document.id.toUtf8() + '\0' + document.json + '\0';
  }
  return signature;
}

DocumentSnapshot readDocument(DocumentTable& table, const AccessRule& rule,
                              const QString& collection, const QString& id,
                              QByteArray* signature = nullptr) {
  DocumentTable::checkPath(collection, id);
  // The read rule is checked even when the document is absent, with no data.
  std::optional<StoredDocument> stored = table.find(collection, id);
  std::optional<QVariantMap> data;
  if (stored) data = stored->data;
  rule.checkRead(collection, id, data);
  // "0" marks an absent document and "1" followed by the JSON marks a present one, so a deletion
  // and a stored document never share a signature.
  if (signature) *signature = stored ? '1' + stored->json : QByteArray("0");
  return DocumentSnapshot{id, stored.has_value(), data.value_or(QVariantMap{})};
}

// A query's result after one committed write, without reading the table again.
void applyChange(const Query& query, const DocumentChange& change,
                 QList<StoredDocument>& documents) {
  // The old entry for the id is removed first. The new version goes back at its ordered place only
  // if it still matches, so a deletion, or an update that leaves the query, just removes it.
  documents.removeIf(
      [&change](const StoredDocument& document) { return document.id == change.id; });
  if (change.after && DocumentTable::matches(query, *change.after)) {
    DocumentTable::insertOrdered(query, documents,
                                 StoredDocument{change.id, change.afterJson, *change.after});
  }
}

QList<StoredDocument> readQuery(DocumentTable& table, const AccessRule& rule, const Query& query) {
  // The query rule is checked before the select, so a refused query reads nothing.
  rule.checkQuery(query);
  return table.select(query);
}

}  // namespace

SqliteDocumentStore::SqliteDocumentStore(const QString& databaseFile, bool restricted,
                                         std::shared_ptr<const IdentitySource> identity)
    : restricted_(restricted), identity_(std::move(identity)) {
  auto session = std::make_unique<StoreSession>(std::make_unique<SqliteConnection>(databaseFile));
  worker_ = std::make_shared<StoreWorker>(std::move(session));
}

std::shared_ptr<SqliteDocumentStore> SqliteDocumentStore::open(
    const QString& databaseFile, std::shared_ptr<const IdentitySource> identity) {
  return std::shared_ptr<SqliteDocumentStore>(
      new SqliteDocumentStore(databaseFile, true, std::move(identity)));
}

std::shared_ptr<SqliteDocumentStore> SqliteDocumentStore::openUnrestricted(
    const QString& databaseFile) {
  return std::shared_ptr<SqliteDocumentStore>(new SqliteDocumentStore(databaseFile, false, {}));
}

// The detached thread's lambda owns the moved worker. When that thread ends, it drops the last
// reference and runs the worker's joining destructor off the worker thread.
SqliteDocumentStore::~SqliteDocumentStore() {
  // A continuation of one of our futures may drop the last reference on the worker thread,
  // which cannot wait for its own end: another thread finishes the worker then.
  if (worker_->isWorkerThread()) std::thread([worker = std::move(worker_)] {}).detach();
}

// Each public call captures this rule when it is called, so a job queued before a sign-out still
// runs as the earlier user.
AccessRule SqliteDocumentStore::ruleNow() const {
  if (!restricted_) return AccessRule::unrestricted();
  return AccessRule::forUser(currentUserId());
}

std::function<bool()> SqliteDocumentStore::stillSignedIn() const {
  if (!restricted_) return [] { return true; };
  // The user is fixed now; the returned check later compares it with whoever is signed in then.
  // Without an identity source, the check always answers false.
  return [identity = identity_, user = currentUserId()] {
    return identity && identity->currentUserId() == user;
  };
}

QString SqliteDocumentStore::currentUserId() const {
  return identity_ ? identity_->currentUserId() : QString();
}

QFuture<QString> SqliteDocumentStore::add(const QString& collection, const QVariantMap& data) {
  return schedule<QString>(*worker_, [rule = ruleNow(), collection, data](StoreSession& session) {
    // The id is generated on the worker. Reads::Owner means a stored document with the same id
    // would be replaced, subject to the rule.
    const QString id = DocumentIds::generate();
    commitWrite(session, rule, collection, id, data, Reads::Owner,
                [&](const auto&) { return std::optional(data); });
    return id;
  });
}

QFuture<void> SqliteDocumentStore::set(const QString& collection, const QString& id,
                                       const QVariantMap& data, SetMode mode) {
  return schedule<void>(*worker_, [rule = ruleNow(), collection, id, data, mode](StoreSession& s) {
    // A replacement reads only the owner. A merge reads the whole document and merges data into
    // it, or into an empty map when none is stored.
    const Reads reads = mode == SetMode::Replace ? Reads::Owner : Reads::Document;
    commitWrite(s, rule, collection, id, data, reads,
                [&](const std::optional<QVariantMap>& stored) {
                  if (mode == SetMode::Replace) return std::optional(data);
                  return std::optional(DocumentEdits::merged(stored.value_or(QVariantMap{}), data));
                });
  });
}

QFuture<void> SqliteDocumentStore::update(const QString& collection, const QString& id,
                                          const QVariantMap& data) {
  return schedule<void>(*worker_, [rule = ruleNow(), collection, id, data](StoreSession& s) {
    commitWrite(s, rule, collection, id, data, Reads::Document,
                [&](const std::optional<QVariantMap>& stored) {
                  // The write rule is checked against the missing document first, so a caller who
                  // may not write gets the rule's error rather than not-found.
                  if (!stored) {
                    // Only someone allowed to write the document learns that it is missing.
                    rule.checkWrite(collection, id, stored, data);
                    throw CloudError(
                        codes::kNotFound,
                        QStringLiteral("No document to update: %1/%2").arg(collection, id));
                  }
                  return std::optional(DocumentEdits::updated(*stored, data));
                });
  });
}

QFuture<void> SqliteDocumentStore::remove(const QString& collection, const QString& id) {
  return schedule<void>(*worker_, [rule = ruleNow(), collection, id](StoreSession& session) {
    // Nothing is written, and the edit yields no document, so commitWrite takes its erase path.
    commitWrite(session, rule, collection, id, {}, Reads::Owner,
                [](const auto&) { return std::optional<QVariantMap>(); });
  });
}

QFuture<DocumentSnapshot> SqliteDocumentStore::get(const QString& collection, const QString& id) {
  return schedule<DocumentSnapshot>(*worker_,
                                    [rule = ruleNow(), collection, id](StoreSession& session) {
                                      return readDocument(session.table(), rule, collection, id);
                                    });
}

QFuture<QuerySnapshot> SqliteDocumentStore::runQuery(const Query& query) {
  return schedule<QuerySnapshot>(*worker_, [rule = ruleNow(), query](StoreSession& session) {
    return snapshotOf(readQuery(session.table(), rule, query));
  });
}

ListenerRegistration SqliteDocumentStore::listenQuery(const Query& query, QObject* context,
                                                      QuerySnapshotHandler onSnapshot,
                                                      ListenErrorHandler onError) {
  // The handler is shared, so each Reading's deliver call copies a pointer, not the handler
  // itself.
  auto handler = std::make_shared<const QuerySnapshotHandler>(std::move(onSnapshot));
  // The last result, kept on the worker thread to apply this store's own writes to it.
  auto current = std::make_shared<std::optional<QList<StoredDocument>>>();
  auto evaluate = [rule = ruleNow(), query, handler, current](DocumentTable& table,
                                                              const DocumentChange* change) {
    // The result is patched only when a local change arrives after an earlier result exists. The
    // first evaluation and external polls pass no change and read the whole query again.
    if (change && current->has_value()) {
      applyChange(query, *change, **current);
    } else {
      *current = readQuery(table, rule, query);
    }
    const QList<StoredDocument>& documents = **current;
    return LiveListener::Reading{signatureOf(documents),
                                 [handler, snapshot = snapshotOf(documents)] {
                                   if (*handler) (*handler)(snapshot);
                                 }};
  };
  // A change concerns the query when it is in the same collection and either its before was not
  // read, or the before or after document matches. For example, an update that moves a document
  // out of the query matches through before.
  auto concerns = [query](const DocumentChange& change) {
    const auto matches = [&query](const std::optional<QVariantMap>& document) {
      return document && DocumentTable::matches(query, *document);
    };
    return change.collection == query.collection &&
           (!change.beforeRead || matches(change.before) || matches(change.after));
  };
  return startListening(LiveListener::create(context, std::move(evaluate), std::move(concerns),
                                             stillSignedIn(), std::move(onError)));
}

ListenerRegistration SqliteDocumentStore::listenDocument(const QString& collection,
                                                         const QString& id, QObject* context,
                                                         DocumentSnapshotHandler onSnapshot,
                                                         ListenErrorHandler onError) {
  auto handler = std::make_shared<const DocumentSnapshotHandler>(std::move(onSnapshot));
  auto evaluate = [rule = ruleNow(), collection, id, handler](DocumentTable& table,
                                                              const DocumentChange*) {
    QByteArray signature;
    DocumentSnapshot snapshot = readDocument(table, rule, collection, id, &signature);
    return LiveListener::Reading{std::move(signature), [handler, snapshot = std::move(snapshot)] {
                                   if (*handler) (*handler)(snapshot);
                                 }};
  };
  auto concerns = [collection, id](const DocumentChange& change) {
    return change.collection == collection && change.id == id;
  };
  return startListening(LiveListener::create(context, std::move(evaluate), std::move(concerns),
                                             stillSignedIn(), std::move(onError)));
}

ListenerRegistration SqliteDocumentStore::startListening(std::shared_ptr<LiveListener> listener) {
  // The first evaluation happens on the worker through watch. The registration stops the listener
  // at once, then queues unwatch only if the worker still exists; it holds the worker only weakly,
  // so it does not keep the worker alive.
  worker_->post([listener](StoreSession& session) { session.watch(listener); });
  return ListenerRegistration([listener, worker = std::weak_ptr<StoreWorker>(worker_)] {
    listener->stop();
    if (const auto running = worker.lock()) {
      running->post([listener](StoreSession& session) { session.unwatch(listener.get()); });
    }
  });
}

}  // namespace corvane::platform::local
