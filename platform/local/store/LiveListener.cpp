/*
 * Re-evaluates one live query or live document on the store's worker thread and carries each
 * changed result, or a single error, to the context object's thread. refresh and checkAllowed run
 * on the worker; post queues a Delivery under the mutex and emits the relay's ready signal, which
 * the queued connection turns into one deliverNext call on the context's thread. The Qt
 * connections hold the listener only weakly, so a listener that has been released receives
 * nothing. Once it is stopped or failed, refresh answers false, and the session drops it.
 */
#include "LiveListener.h"

#include "SnapshotRelay.h"

namespace corvane::platform::local {

LiveListener::LiveListener(Evaluate evaluate, Concerns concerns, Allowed allowed,
                           ListenErrorHandler onError)
    : evaluate_(std::move(evaluate)),
      concerns_(std::move(concerns)),
      allowed_(std::move(allowed)),
      onError_(std::move(onError)),
      relay_(std::make_unique<SnapshotRelay>()) {}

std::shared_ptr<LiveListener> LiveListener::create(QObject* context, Evaluate evaluate,
                                                   Concerns concerns, Allowed allowed,
                                                   ListenErrorHandler onError) {
  // The listener must already be owned by a shared_ptr before connectTo runs, because
  // weak_from_this() is empty until then and the connections would hold nothing.
  std::shared_ptr<LiveListener> listener(new LiveListener(std::move(evaluate), std::move(concerns),
                                                          std::move(allowed), std::move(onError)));
  listener->connectTo(context);
  return listener;
}

void LiveListener::connectTo(QObject* context) {
  const std::weak_ptr<LiveListener> weak = weak_from_this();
  QObject::connect(
      relay_.get(), &SnapshotRelay::ready, context,
      [weak] {
        if (const auto listener = weak.lock()) listener->deliverNext();
      },
      Qt::QueuedConnection);
  // Without a context there is nobody to deliver to: stop evaluating too.
  contextGone_ = QObject::connect(context, &QObject::destroyed, [weak] {
    if (const auto listener = weak.lock()) listener->stop();
  });
}

LiveListener::~LiveListener() { QObject::disconnect(contextGone_); }

void LiveListener::stop() { stopped_ = true; }

bool LiveListener::refresh(DocumentTable& table, const DocumentChange* change) {
  if (!checkAllowed()) return false;
  try {
    Reading reading = evaluate_(table, change);
    // lastSignature_ starts empty, so the first evaluation always posts; after that, a write that
    // leaves the result unchanged posts nothing.
    if (reading.signature != lastSignature_) {
      lastSignature_ = std::move(reading.signature);
      post(std::move(reading.deliver));
    }
    return true;
  } catch (const CloudError& error) {
    fail(error);
    return false;
  }
}

bool LiveListener::checkAllowed() {
  if (stopped_ || failed_) return false;
  if (allowed_()) return true;
  fail(CloudError(codes::kPermissionDenied,
                  QStringLiteral("The user who started listening is no longer signed in.")));
  return false;
}

// The error goes through the same queue as snapshots, so it arrives after every result posted
// before it. failed_ then makes refresh and checkAllowed answer false, so the error is posted only
// once.
void LiveListener::fail(const CloudError& error) {
  post(
      [onError = onError_, error] {
        if (onError) onError(error);
      },
      true);
  failed_ = true;
}

void LiveListener::post(std::function<void()> call, bool isError) {
  {
    const std::lock_guard lock(mutex_);
    pending_.push_back(Delivery{std::move(call), isError});
  }
  emit relay_->ready();
}

// Each post emits once, so each queued signal takes one delivery, in order. The call runs outside
// the lock, so a handler may post or stop without deadlocking.
void LiveListener::deliverNext() {
  Delivery next;
  {
    const std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    next = std::move(pending_.front());
    pending_.pop_front();
  }
  // stopped_ is read on the context's thread after the delivery is taken, so nothing is delivered
  // there once stop() has run.
  if (stopped_) return;
  // A result read before a sign-out is not for whoever is signed in now; the error that the
  // worker posts after it follows.
  if (!next.isError && !allowed_()) return;
  next.call();
}

}  // namespace corvane::platform::local
