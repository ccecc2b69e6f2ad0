#pragma once
// The store as a test wants it to misbehave: a rule names an operation and a collection, and from
// then on every such call fails later, on another thread, with the rule's error, as a lost
// connection or a refusal would; a live query of the collection, even one started before the
// rule, ends at its next snapshot with the rule's error instead, as a listener the service stops
// does. The next read of a document can be held until the test lets it through. Everything else
// goes to the store, and test doubles that change a few more operations derive from it. Install
// it with install(). GUI thread only.

#include <QList>
#include <QPromise>
#include <QString>

#include <memory>
#include <optional>

#include "platform/DocumentDatabase.h"

namespace corvane::test {

class FaultyDatabase : public platform::DocumentDatabase {
 public:
  enum class Operation { Add, Set, Get, Query, Update, Remove, Listen };

  explicit FaultyDatabase(std::shared_ptr<platform::DocumentDatabase> store);

  // Makes the application's services use a FaultyDatabase over their present database.
  static std::shared_ptr<FaultyDatabase> install();

  void fail(Operation operation, const QString& collection,
            const QString& code = QStringLiteral("unavailable"),
            const QString& message = QStringLiteral("offline"));
  // The store answers again as itself: every rule is dropped (a connection that comes back).
  void stopFailing() { _rules.clear(); }
  // How many live queries a rule has ended so far.
  int endedListeners() const { return _endedListeners; }
  // The next get() waits until releaseRead() answers it with what the store holds by then.
  void holdNextRead();
  void releaseRead();

  QFuture<QString> add(const QString& collection, const QVariantMap& data) override;
  QFuture<void> set(const QString& collection, const QString& id, const QVariantMap& data,
                    platform::SetMode mode) override;
  QFuture<void> update(const QString& collection, const QString& id,
                       const QVariantMap& data) override;
  QFuture<void> remove(const QString& collection, const QString& id) override;
  QFuture<platform::DocumentSnapshot> get(const QString& collection, const QString& id) override;
  QFuture<platform::QuerySnapshot> runQuery(const platform::Query& query) override;
  platform::ListenerRegistration listenQuery(const platform::Query& query, QObject* context,
                                             platform::QuerySnapshotHandler onSnapshot,
                                             platform::ListenErrorHandler onError) override;
  platform::ListenerRegistration listenDocument(const QString& collection, const QString& id,
                                                QObject* context,
                                                platform::DocumentSnapshotHandler onSnapshot,
                                                platform::ListenErrorHandler onError) override;

 protected:
  platform::DocumentDatabase& store() { return *_store; }

 private:
  struct Rule {
    Operation operation;
    QString collection;
    platform::CloudError error;
  };
  struct HeldRead {
    QString collection;
    QString id;
    std::shared_ptr<QPromise<platform::DocumentSnapshot>> promise;
  };

  const Rule* ruleFor(Operation operation, const QString& collection) const;

  std::shared_ptr<platform::DocumentDatabase> _store;
  QList<Rule> _rules;
  int _endedListeners = 0;
  bool _holdingNextRead = false;
  std::optional<HeldRead> _heldRead;
};

}  // namespace corvane::test
