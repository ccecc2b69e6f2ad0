#pragma once
// Everything the store's worker thread owns: the documents table on its own connection and the
// live listeners. Used from the worker thread only.

#include <chrono>
#include <memory>
#include <vector>

#include "DocumentTable.h"
#include "LiveListener.h"

namespace corvane::platform::local {

class SqliteConnection;

class StoreSession {
 public:
  // How often commits of other connections (other processes) are looked for.
  static constexpr std::chrono::milliseconds kPollInterval{100};

  explicit StoreSession(std::unique_ptr<SqliteConnection> connection);

  DocumentTable& table() { return table_; }

  // Starts a listener with its first evaluation.
  void watch(std::shared_ptr<LiveListener> listener);
  void unwatch(const LiveListener* listener);
  bool isWatching() const { return !listeners_.empty(); }

  // After a commit of this store: re-evaluates the listeners whose result it may change.
  void documentChanged(const DocumentChange& change);
  // Ends the listeners whose user is no longer signed in, then re-evaluates every listener when
  // another connection has committed since the last look; looks at most once per kPollInterval.
  void pollExternalChanges();

 private:
  template <typename Predicate>
  void refreshWhere(Predicate concerned, const DocumentChange* change);

  DocumentTable table_;
  std::vector<std::shared_ptr<LiveListener>> listeners_;
  qint64 dataVersion_;
  std::chrono::steady_clock::time_point lastPoll_;
};

}  // namespace corvane::platform::local
