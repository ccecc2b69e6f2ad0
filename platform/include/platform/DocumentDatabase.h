#pragma once
// The document database the screens talk to: collections of string-keyed documents.
//
// Contract every backend keeps:
// - Operations are asynchronous and applied in the order they were started; a future
//   completes (or fails with a CloudError) on the backend's own thread, and a caller on the
//   UI thread awaits it with co_await.
// - A completed write is committed: a crash of the process afterwards does not lose it.
// - Equality filters are type-sensitive (the text "2025" does not match the integer 2025;
//   integers and doubles compare as numbers). An order is descending on one key and keeps
//   only the documents that have that key; without an order, results come by document id.
// - Live queries deliver a first snapshot at once, then one after every committed change that
//   alters the result, also changes made by another process on the same database.

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

#include "platform/CloudError.h"
#include "platform/Value.h"

namespace corvane::platform {

struct DocumentSnapshot {
  QString id;
  bool exists = false;
  QVariantMap data;  // empty when the document does not exist
};

struct QuerySnapshot {
  QList<DocumentSnapshot> documents;
};

struct Query {
  QString collection;
  QList<QPair<QString, QVariant>> equalities;
  std::optional<QString> descendingKey;

  Query where(const QString& key, const QVariant& value) const;
  Query orderByDescending(const QString& key) const;
};

enum class SetMode { Replace, Merge };

// Keeps a live query or live document running; destroying it stops the deliveries.
class ListenerRegistration {
 public:
  ListenerRegistration() = default;
  explicit ListenerRegistration(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  ListenerRegistration(ListenerRegistration&& other) noexcept;
  ListenerRegistration& operator=(ListenerRegistration&& other) noexcept;
  ListenerRegistration(const ListenerRegistration&) = delete;
  ListenerRegistration& operator=(const ListenerRegistration&) = delete;
  ~ListenerRegistration() { remove(); }

  void remove();

 private:
  std::function<void()> cancel_;
};

// Whether the database answers from its service or from what it last received from it.
struct ConnectionState {
  bool offline = false;
  // When the service last answered, as far as this machine remembers; none before any answer.
  std::optional<Timestamp> lastContact;
};

using QuerySnapshotHandler = std::function<void(const QuerySnapshot&)>;
using DocumentSnapshotHandler = std::function<void(const DocumentSnapshot&)>;
using ListenErrorHandler = std::function<void(const CloudError&)>;
using ConnectionStateHandler = std::function<void(const ConnectionState&)>;

class CollectionReference;
class DocumentReference;

// A database lives in a std::shared_ptr: the references it hands out share its ownership, so a
// coroutine that holds one across a co_await keeps the database alive even when the services
// are replaced meanwhile.
class DocumentDatabase : public std::enable_shared_from_this<DocumentDatabase> {
 public:
  virtual ~DocumentDatabase() = default;

  // Stores a new document under a generated 20-character id and answers that id.
  virtual QFuture<QString> add(const QString& collection, const QVariantMap& data) = 0;
  // Replace writes the whole document; Merge merges key by key, recursively into nested maps.
  virtual QFuture<void> set(const QString& collection, const QString& id, const QVariantMap& data,
                            SetMode mode) = 0;
  // Changes the given top-level keys of an existing document; fails with not-found otherwise.
  virtual QFuture<void> update(const QString& collection, const QString& id,
                               const QVariantMap& data) = 0;
  virtual QFuture<void> remove(const QString& collection, const QString& id) = 0;
  virtual QFuture<DocumentSnapshot> get(const QString& collection, const QString& id) = 0;
  virtual QFuture<QuerySnapshot> runQuery(const Query& query) = 0;

  // Handlers run on the thread of `context` and never after `context` is destroyed.
  virtual ListenerRegistration listenQuery(const Query& query, QObject* context,
                                           QuerySnapshotHandler onSnapshot,
                                           ListenErrorHandler onError) = 0;
  virtual ListenerRegistration listenDocument(const QString& collection, const QString& id,
                                              QObject* context, DocumentSnapshotHandler onSnapshot,
                                              ListenErrorHandler onError) = 0;

  // The state now, then each change of it, on the thread of `context`. A database without a
  // remote service (the embedded store) is never offline and tells nothing.
  virtual ListenerRegistration listenConnection(QObject* context, ConnectionStateHandler onChange);

  // Needs the database to be owned by a std::shared_ptr (throws std::bad_weak_ptr otherwise).
  CollectionReference collection(const QString& name);
};

class DocumentReference {
 public:
  DocumentReference(std::shared_ptr<DocumentDatabase> database, QString collection, QString id);

  const QString& id() const { return id_; }
  QFuture<void> set(const QVariantMap& data, SetMode mode = SetMode::Replace) const;
  QFuture<void> update(const QVariantMap& data) const;
  QFuture<void> remove() const;
  QFuture<DocumentSnapshot> get() const;
  ListenerRegistration listen(QObject* context, DocumentSnapshotHandler onSnapshot,
                              ListenErrorHandler onError = {}) const;

 private:
  std::shared_ptr<DocumentDatabase> database_;
  QString collection_;
  QString id_;
};

class CollectionReference {
 public:
  CollectionReference(std::shared_ptr<DocumentDatabase> database, QString name);

  DocumentReference doc(const QString& id) const;
  QFuture<QString> add(const QVariantMap& data) const;
  // A query on this collection, to be narrowed with where() and ordered with orderByDescending().
  Query query() const { return Query{name_, {}, {}}; }
  QFuture<QuerySnapshot> get(const Query& query) const;
  ListenerRegistration listen(const Query& query, QObject* context, QuerySnapshotHandler onSnapshot,
                              ListenErrorHandler onError = {}) const;

 private:
  std::shared_ptr<DocumentDatabase> database_;
  QString name_;
};

}  // namespace corvane::platform
