#pragma once
// The embedded store with faults and delays a test scripts: deletions of chosen documents that
// fail, queries of a collection that fail or wait until the test lets them through, and a count
// of the queries run per collection.

#include <QFuture>
#include <QHash>
#include <QList>
#include <QPromise>
#include <QSet>

#include <memory>

#include "FaultyDatabase.h"
#include "TestBackend.h"

namespace corvane::test {

class ScriptedDatabase : public FaultyDatabase {
 public:
  using FaultyDatabase::FaultyDatabase;

  void failRemovalOf(const QString& id) { failingRemovals_.insert(id); }
  void failQueriesOf(const QString& collection) { failingQueries_.insert(collection); }
  void holdQueriesOf(const QString& collection) { heldCollection_ = collection; }
  int heldCount() const { return static_cast<int>(held_.size()); }
  // Answers the held query `index` (in the order they were run) with the store's answer now.
  void release(int index) {
    Held& held = held_[index];
    held.promise->start();
    held.promise->addResult(await(store().runQuery(held.query)));
    held.promise->finish();
  }
  int queriesOf(const QString& collection) const { return queries_.value(collection); }

  QFuture<void> remove(const QString& collection, const QString& id) override {
    if (failingRemovals_.contains(id)) return failed<void>();
    return FaultyDatabase::remove(collection, id);
  }
  QFuture<platform::QuerySnapshot> runQuery(const platform::Query& query) override {
    queries_[query.collection] += 1;
    if (failingQueries_.contains(query.collection)) return failed<platform::QuerySnapshot>();
    if (query.collection == heldCollection_) {
      held_.append({query, std::make_shared<QPromise<platform::QuerySnapshot>>()});
      return held_.last().promise->future();
    }
    return FaultyDatabase::runQuery(query);
  }

 private:
  struct Held {
    platform::Query query;
    std::shared_ptr<QPromise<platform::QuerySnapshot>> promise;
  };

  template <typename T>
  static QFuture<T> failed() {
    QPromise<T> promise;
    promise.start();
    promise.setException(platform::CloudError(platform::codes::kUnavailable, "offline"));
    promise.finish();
    return promise.future();
  }

  QSet<QString> failingRemovals_;
  QSet<QString> failingQueries_;
  QString heldCollection_;
  QList<Held> held_;
  QHash<QString, int> queries_;
};

}  // namespace corvane::test
