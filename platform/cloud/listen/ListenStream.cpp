#include "listen/ListenStream.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace corvane::platform::cloud::listen {

using google::firestore::v1::ListenRequest;
using google::firestore::v1::ListenResponse;

class ListenStream::Reactor : public grpc::ClientBidiReactor<ListenRequest, ListenResponse> {
 public:
  Reactor(google::firestore::v1::Firestore::Stub& stub, const Metadata& metadata,
          Callbacks callbacks)
      : callbacks_(std::move(callbacks)) {
    for (const auto& [key, value] : metadata) context_.AddMetadata(key, value);
    stub.async()->Listen(&context_, this);
    // Writes start on the owner's thread, outside gRPC's reactions: without a hold, a call that
    // fails at once (a service not yet back) may be finished and freed by the time one starts.
    AddHold();
    StartRead(&response_);
    StartCall();
  }

  void send(ListenRequest request) {
    const std::lock_guard lock(mutex_);
    if (!holding_) return;
    // A deque keeps the element being written in place while later ones are queued behind it.
    writes_.push_back(std::move(request));
    if (writes_.size() == 1) StartWrite(&writes_.front());
  }

  void cancel() { context_.TryCancel(); }

  void waitUntilDone() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
  }

  void OnWriteDone(bool ok) override {
    const std::lock_guard lock(mutex_);
    // A failed write means the call is ending; OnDone follows.
    if (!ok || !holding_) return;
    writes_.pop_front();
    if (!writes_.empty()) StartWrite(&writes_.front());
  }

  void OnReadDone(bool ok) override {
    // A read is always pending, so a failed one is the call ending: no write starts after this,
    // and the hold goes so that gRPC may finish the call.
    if (!ok) return releaseHold();
    callbacks_.onResponse(std::move(response_));
    response_.Clear();
    StartRead(&response_);
  }

  void OnDone(const grpc::Status& status) override {
    callbacks_.onClosed(status);
    const std::lock_guard lock(mutex_);
    done_ = true;
    finished_.notify_all();
  }

 private:
  void releaseHold() {
    const std::lock_guard lock(mutex_);
    if (!std::exchange(holding_, false)) return;
    RemoveHold();
  }

  grpc::ClientContext context_;
  Callbacks callbacks_;
  ListenResponse response_;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::deque<ListenRequest> writes_;
  bool holding_ = true;
  bool done_ = false;
};

ListenStream::ListenStream(google::firestore::v1::Firestore::Stub& stub, const Metadata& metadata,
                           Callbacks callbacks)
    : reactor_(new Reactor(stub, metadata, std::move(callbacks))) {}

ListenStream::~ListenStream() {
  reactor_->cancel();
  reactor_->waitUntilDone();
  delete reactor_;
}

void ListenStream::send(ListenRequest request) { reactor_->send(std::move(request)); }

}  // namespace corvane::platform::cloud::listen
