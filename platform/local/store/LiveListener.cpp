#include "LiveListener.h"

#include "SnapshotRelay.h"

namespace corvane::platform::local {

LiveListener::LiveListener(Evaluate evaluate, Concerns concerns, ListenErrorHandler onError)
    : evaluate_(std::move(evaluate)),
      concerns_(std::move(concerns)),
      onError_(std::move(onError)),
      relay_(std::make_unique<SnapshotRelay>()) {}

std::shared_ptr<LiveListener> LiveListener::create(QObject* context, Evaluate evaluate,
                                                   Concerns concerns, ListenErrorHandler onError) {
  std::shared_ptr<LiveListener> listener(
      new LiveListener(std::move(evaluate), std::move(concerns), std::move(onError)));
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
  if (stopped_ || failed_) return false;
  try {
    Reading reading = evaluate_(table, change);
    if (reading.signature != lastSignature_) {
      lastSignature_ = std::move(reading.signature);
      post(std::move(reading.deliver));
    }
    return true;
  } catch (const CloudError& error) {
    post([onError = onError_, error] {
      if (onError) onError(error);
    });
    failed_ = true;
    return false;
  }
}

void LiveListener::post(std::function<void()> call) {
  {
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(call));
  }
  emit relay_->ready();
}

void LiveListener::deliverNext() {
  std::function<void()> call;
  {
    const std::lock_guard lock(mutex_);
    if (pending_.empty()) return;
    call = std::move(pending_.front());
    pending_.pop_front();
  }
  if (!stopped_) call();
}

}  // namespace corvane::platform::local
