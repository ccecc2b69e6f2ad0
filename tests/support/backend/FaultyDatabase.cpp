/*
 * Wraps a real document database and, for each call, first checks the rules that tests added with
 * fail(). ruleFor() scans those rules in the order they were added, and a matching rule replaces
 * the store's answer with a future that fails with the rule's error. A get() can instead be held:
 * it hands back a promise's future, and releaseRead() later fills that promise with what the store
 * holds at that moment. Live query handlers are wrapped so that a rule added later still ends the
 * listener at its next snapshot.
 */
#include "FaultyDatabase.h"

#include <QtConcurrent>

#include "TestBackend.h"
#include "services/AppServices.h"

namespace corvane::test {

namespace {

// The throw happens on a QtConcurrent pool thread, so the future finishes later with the error as
// its exception rather than failing inside the call.
template <typename T>
QFuture<T> failLater(const platform::CloudError& error) {
  return QtConcurrent::run([error]() -> T { throw error; });
}

}  // namespace

FaultyDatabase::FaultyDatabase(std::shared_ptr<platform::DocumentDatabase> store)
    : _store(std::move(store)) {}

// Copies the installed services, swaps only their database for a wrapper over the current one, and
// installs them again. The caller keeps the returned pointer so it can add rules.
std::shared_ptr<FaultyDatabase> FaultyDatabase::install() {
  app::AppServices installed = app::services();
  auto faulty = std::make_shared<FaultyDatabase>(installed.database);
  installed.database = faulty;
  app::installServices(std::move(installed));
  return faulty;
}

void FaultyDatabase::fail(Operation operation, const QString& collection, const QString& code,
                          const QString& message) {
  // Rules only accumulate; for a given operation and collection, the rule added first is the one
  // used.
  _rules.append({operation, collection, platform::CloudError(code, message)});
}

void FaultyDatabase::holdNextRead() { _holdingNextRead = true; }

void FaultyDatabase::releaseRead() {
  // If no read is held, this does nothing.
  if (!_heldRead) return;
  // The held read is cleared before it is answered, so a later holdNextRead() starts from a clean
  // state.
  const HeldRead held = *std::exchange(_heldRead, std::nullopt);
  try {
    // Blocks on the store, so the held future gets whatever the document is by now, or the store's
    // error.
    held.promise->addResult(await(_store->get(held.collection, held.id)));
  } catch (const platform::CloudError& error) {
    held.promise->setException(error);
  }
  held.promise->finish();
}

const FaultyDatabase::Rule* FaultyDatabase::ruleFor(Operation operation,
                                                    const QString& collection) const {
  for (const Rule& rule : _rules) {
    if (rule.operation == operation && rule.collection == collection) return &rule;
  }
  return nullptr;
}

QFuture<QString> FaultyDatabase::add(const QString& collection, const QVariantMap& data) {
  if (const Rule* rule = ruleFor(Operation::Add, collection)) {
    return failLater<QString>(rule->error);
  }
  return _store->add(collection, data);
}

QFuture<void> FaultyDatabase::set(const QString& collection, const QString& id,
                                  const QVariantMap& data, platform::SetMode mode) {
  if (const Rule* rule = ruleFor(Operation::Set, collection)) {
    return failLater<void>(rule->error);
  }
  return _store->set(collection, id, data, mode);
}

QFuture<void> FaultyDatabase::update(const QString& collection, const QString& id,
                                     const QVariantMap& data) {
  if (const Rule* rule = ruleFor(Operation::Update, collection)) {
    return failLater<void>(rule->error);
  }
  return _store->update(collection, id, data);
}

QFuture<void> FaultyDatabase::remove(const QString& collection, const QString& id) {
  if (const Rule* rule = ruleFor(Operation::Remove, collection)) {
    return failLater<void>(rule->error);
  }
  return _store->remove(collection, id);
}

QFuture<platform::DocumentSnapshot> FaultyDatabase::get(const QString& collection,
                                                        const QString& id) {
  if (const Rule* rule = ruleFor(Operation::Get, collection)) {
    return failLater<platform::DocumentSnapshot>(rule->error);
  }
  // Only the first get() after holdNextRead() is held; later reads go straight to the store.
  if (_holdingNextRead) {
    _holdingNextRead = false;
    _heldRead = HeldRead{collection, id, std::make_shared<QPromise<platform::DocumentSnapshot>>()};
    // Starting the promise makes the returned future report that it is running until releaseRead()
    // finishes it.
    _heldRead->promise->start();
    return _heldRead->promise->future();
  }
  return _store->get(collection, id);
}

QFuture<platform::QuerySnapshot> FaultyDatabase::runQuery(const platform::Query& query) {
  if (const Rule* rule = ruleFor(Operation::Query, query.collection)) {
    return failLater<platform::QuerySnapshot>(rule->error);
  }
  return _store->runQuery(query);
}

platform::ListenerRegistration FaultyDatabase::listenQuery(
    const platform::Query& query, QObject* context, platform::QuerySnapshotHandler onSnapshot,
    platform::ListenErrorHandler onError) {
  // The store may outlive this double with the listener still on, so the rule is looked up
  // through a weak reference.
  const std::weak_ptr<platform::DocumentDatabase> self = weak_from_this();
  // Shared by all copies of the handler, so once a rule has ended the listener, every later
  // snapshot is dropped.
  auto ended = std::make_shared<bool>(false);
  auto ruleAware = [self, collection = query.collection, ended, onSnapshot = std::move(onSnapshot),
                    onError](const platform::QuerySnapshot& snapshot) {
    if (*ended) return;
    const auto faulty = std::static_pointer_cast<FaultyDatabase>(self.lock());
    if (const Rule* rule = faulty ? faulty->ruleFor(Operation::Listen, collection) : nullptr) {
      *ended = true;
      ++faulty->_endedListeners;
      onError(rule->error);
      return;
    }
    onSnapshot(snapshot);
  };
  // The store's own errors still reach the caller's onError, because only onSnapshot is wrapped.
  return _store->listenQuery(query, context, std::move(ruleAware), std::move(onError));
}

platform::ListenerRegistration FaultyDatabase::listenDocument(
    const QString& collection, const QString& id, QObject* context,
    platform::DocumentSnapshotHandler onSnapshot, platform::ListenErrorHandler onError) {
  return _store->listenDocument(collection, id, context, std::move(onSnapshot), std::move(onError));
}

}  // namespace corvane::test
