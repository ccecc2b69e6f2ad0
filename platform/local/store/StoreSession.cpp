/*
 * Holds the worker thread's table and listeners. watch keeps a listener only when its first
 * refresh succeeds. documentChanged refreshes the listeners a local commit concerns, and
 * pollExternalChanges refreshes all of them once the data version has moved. Any refresh that
 * answers false removes its listener.
 */
#include "StoreSession.h"

#include <algorithm>

#include "SqliteConnection.h"

namespace corvane::platform::local {

StoreSession::StoreSession(std::unique_ptr<SqliteConnection> connection)
    : table_(std::move(connection)),
      dataVersion_(table_.dataVersion()),
      lastPoll_(std::chrono::steady_clock::now()) {}

void StoreSession::watch(std::shared_ptr<LiveListener> listener) {
  if (listener->refresh(table_)) listeners_.push_back(std::move(listener));
}

void StoreSession::unwatch(const LiveListener* listener) {
  std::erase_if(listeners_, [listener](const auto& watched) { return watched.get() == listener; });
}

void StoreSession::documentChanged(const DocumentChange& change) {
  refreshWhere([&change](const LiveListener& listener) { return listener.concerns(change); },
               &change);
}

void StoreSession::pollExternalChanges() {
  if (listeners_.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  // Polls arrive after every job and timeout, so this throttles the work to one look per interval.
  if (now - lastPoll_ < kPollInterval) return;
  lastPoll_ = now;
  // Sign-outs are checked on every look, even when no other connection has committed.
  std::erase_if(listeners_, [](const std::shared_ptr<LiveListener>& listener) {
    return !listener->checkAllowed();
  });
  const qint64 version = table_.dataVersion();
  if (version == dataVersion_) return;
  dataVersion_ = version;
  refreshWhere([](const LiveListener&) { return true; }, nullptr);
}

template <typename Predicate>
void StoreSession::refreshWhere(Predicate concerned, const DocumentChange* change) {
  // A listener's handler may start or stop listeners, but only through jobs queued behind this.
  std::erase_if(listeners_, [&](const std::shared_ptr<LiveListener>& listener) {
    // Unconcerned listeners stay; a concerned one is removed when its refresh answers false.
    return concerned(*listener) && !listener->refresh(table_, change);
  });
}

}  // namespace corvane::platform::local
