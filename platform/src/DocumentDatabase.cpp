/*
 * Query builders return changed copies and leave the original as it was. ListenerRegistration owns
 * one cancel callable that runs at most once. DocumentReference and CollectionReference hold the
 * database together with a collection name and, for a document, an id, and they forward every call
 * to the database with those filled in.
 */
#include "platform/DocumentDatabase.h"

namespace corvane::platform {

// Equalities accumulate in call order. where("a", 1).where("b", 2) holds both, while the query it
// was called on still holds neither.
Query Query::where(const QString& key, const QVariant& value) const {
  Query narrowed = *this;
  narrowed.equalities.append({key, value});
  return narrowed;
}

// A later call replaces the key set by an earlier one.
Query Query::orderByDescending(const QString& key) const {
  Query ordered = *this;
  ordered.descendingKey = key;
  return ordered;
}

ListenerRegistration::ListenerRegistration(ListenerRegistration&& other) noexcept
    : cancel_(std::exchange(other.cancel_, {})) {}

// The self check matters: without it, remove() would cancel the very listener being moved in.
ListenerRegistration& ListenerRegistration::operator=(ListenerRegistration&& other) noexcept {
  if (this != &other) {
    remove();
    cancel_ = std::exchange(other.cancel_, {});
  }
  return *this;
}

void ListenerRegistration::remove() {
  // exchange empties cancel_ before the call, so a second remove, even one reached from inside
  // cancel, does nothing.
  if (auto cancel = std::exchange(cancel_, {})) cancel();
}

// By default there is no connection state to report, so the registration holds nothing to cancel.
ListenerRegistration DocumentDatabase::listenConnection(QObject*, ConnectionStateHandler) {
  return {};
}

// shared_from_this requires that this database is already owned by a std::shared_ptr.
CollectionReference DocumentDatabase::collection(const QString& name) {
  return CollectionReference(shared_from_this(), name);
}

DocumentReference::DocumentReference(std::shared_ptr<DocumentDatabase> database, QString collection,
                                     QString id)
    : database_(std::move(database)), collection_(std::move(collection)), id_(std::move(id)) {}

QFuture<void> DocumentReference::set(const QVariantMap& data, SetMode mode) const {
  return database_->set(collection_, id_, data, mode);
}

QFuture<void> DocumentReference::update(const QVariantMap& data) const {
  return database_->update(collection_, id_, data);
}

QFuture<void> DocumentReference::remove() const { return database_->remove(collection_, id_); }

QFuture<DocumentSnapshot> DocumentReference::get() const {
  return database_->get(collection_, id_);
}

ListenerRegistration DocumentReference::listen(QObject* context, DocumentSnapshotHandler onSnapshot,
                                               ListenErrorHandler onError) const {
  return database_->listenDocument(collection_, id_, context, std::move(onSnapshot),
                                   std::move(onError));
}

CollectionReference::CollectionReference(std::shared_ptr<DocumentDatabase> database, QString name)
    : database_(std::move(database)), name_(std::move(name)) {}

DocumentReference CollectionReference::doc(const QString& id) const {
  return DocumentReference(database_, name_, id);
}

QFuture<QString> CollectionReference::add(const QVariantMap& data) const {
  return database_->add(name_, data);
}

// runQuery gets the query alone; this reference's name is not passed with it.
QFuture<QuerySnapshot> CollectionReference::get(const Query& query) const {
  return database_->runQuery(query);
}

ListenerRegistration CollectionReference::listen(const Query& query, QObject* context,
                                                 QuerySnapshotHandler onSnapshot,
                                                 ListenErrorHandler onError) const {
  return database_->listenQuery(query, context, std::move(onSnapshot), std::move(onError));
}

}  // namespace corvane::platform
