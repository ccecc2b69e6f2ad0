#pragma once
// One live query or live document: re-evaluated on the store's worker thread, its results handed
// to the handlers on the thread of its context object, never after the context is destroyed
// and never after stop().

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/DocumentDatabase.h"

namespace corvane::platform::local {

class DocumentTable;
class SnapshotRelay;

// A committed write of this process, as listeners need to know it.
struct DocumentChange {
  QString collection;
  QString id;
  // What was stored, when the write had to read it (a replacement or deletion does not).
  bool beforeRead = false;
  std::optional<QVariantMap> before;
  std::optional<QVariantMap> after;
  QByteArray afterJson;  // the stored text of `after`
};

class LiveListener : public std::enable_shared_from_this<LiveListener> {
 public:
  // The current result: a text that differs whenever the result does, and the call that hands
  // it to the handler.
  struct Reading {
    QByteArray signature;
    std::function<void()> deliver;
  };
  // Given the change that prompted it, or null to read everything afresh; may throw CloudError.
  using Evaluate = std::function<Reading(DocumentTable&, const DocumentChange*)>;
  using Concerns = std::function<bool(const DocumentChange&)>;
  // Whether the listener may still see its results (its user is still the one signed in);
  // any thread.
  using Allowed = std::function<bool()>;

  // Call on any thread; `context` must be alive.
  static std::shared_ptr<LiveListener> create(QObject* context, Evaluate evaluate,
                                              Concerns concerns, Allowed allowed,
                                              ListenErrorHandler onError);
  ~LiveListener();
  LiveListener(const LiveListener&) = delete;
  LiveListener& operator=(const LiveListener&) = delete;

  // Any thread; called on the context's thread, no handler runs afterwards.
  void stop();
  bool concerns(const DocumentChange& change) const { return concerns_(change); }

  // Worker thread: evaluates and posts the result when it differs from the last one posted.
  // Answers false once the listener is over: stopped, or failed (its error is then posted).
  bool refresh(DocumentTable& table, const DocumentChange* change = nullptr);
  // Worker thread: fails the listener with permission-denied once it is no longer allowed.
  // Answers false once the listener is over.
  bool checkAllowed();

 private:
  LiveListener(Evaluate evaluate, Concerns concerns, Allowed allowed, ListenErrorHandler onError);
  void fail(const CloudError& error);
  void connectTo(QObject* context);
  // Queues a call for the context's thread; a snapshot is dropped there if no longer allowed.
  void post(std::function<void()> call, bool isError = false);
  void deliverNext();

  Evaluate evaluate_;
  Concerns concerns_;
  Allowed allowed_;
  ListenErrorHandler onError_;
  std::optional<QByteArray> lastSignature_;  // worker thread only
  bool failed_ = false;                      // worker thread only
  std::atomic<bool> stopped_{false};
  std::mutex mutex_;
  struct Delivery {
    std::function<void()> call;
    bool isError;
  };
  std::deque<Delivery> pending_;
  std::unique_ptr<SnapshotRelay> relay_;
  QMetaObject::Connection contextGone_;
};

}  // namespace corvane::platform::local
