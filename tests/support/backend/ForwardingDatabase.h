/*
 * Each override passes its arguments unchanged to the wrapped store and returns the store's future
 * or listener registration, moving the handlers in rather than copying them. A subclass overrides
 * only the calls it wants to change and reaches the real store through store().
 */
#pragma once
// A document database that hands every operation to another one: the base of test doubles that
// change a few operations (a failure, a held answer) and leave the rest to the real store.

#include <memory>

#include "platform/DocumentDatabase.h"

namespace corvane::test {

class ForwardingDatabase : public platform::DocumentDatabase {
 public:
  // The store is shared, so it stays alive as long as this wrapper. It must not be null, because
  // every call dereferences it without a check.
  explicit ForwardingDatabase(std::shared_ptr<platform::DocumentDatabase> store)
      : store_(std::move(store)) {}

  QFuture<QString> add(const QString& collection, const QVariantMap& data) override {
    return store_->add(collection, data);
  }
  QFuture<void> set(const QString& collection, const QString& id, const QVariantMap& data,
                    platform::SetMode mode) override {
    return store_->set(collection, id, data, mode);
  }
  QFuture<void> update(const QString& collection, const QString& id,
                       const QVariantMap& data) override {
    return store_->update(collection, id, data);
  }
  QFuture<void> remove(const QString& collection, const QString& id) override {
    return store_->remove(collection, id);
  }
  QFuture<platform::DocumentSnapshot> get(const QString& collection, const QString& id) override {
    return store_->get(collection, id);
  }
  QFuture<platform::QuerySnapshot> runQuery(const platform::Query& query) override {
    return store_->runQuery(query);
  }
  platform::ListenerRegistration listenQuery(const platform::Query& query, QObject* context,
                                             platform::QuerySnapshotHandler onSnapshot,
                                             platform::ListenErrorHandler onError) override {
    return store_->listenQuery(query, context, std::move(onSnapshot), std::move(onError));
  }
  platform::ListenerRegistration listenDocument(const QString& collection, const QString& id,
                                                QObject* context,
                                                platform::DocumentSnapshotHandler onSnapshot,
                                                platform::ListenErrorHandler onError) override {
    return store_->listenDocument(collection, id, context, std::move(onSnapshot),
                                  std::move(onError));
  }

 protected:
  // Lets a subclass send a call to the real store after deciding not to change it.
  platform::DocumentDatabase& store() { return *store_; }

 private:
  std::shared_ptr<platform::DocumentDatabase> store_;
};

}  // namespace corvane::test
