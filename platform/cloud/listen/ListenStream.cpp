#include "listen/ListenStream.h"

#include <condition_variable>
#include <deque>
#include <mutex>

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
    StartRead(&response_);
    StartCall();
  }

  void send(ListenRequest request) {
    const std::lock_guard lock(mutex_);
    if (done_) return;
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
    if (!ok) return;
    writes_.pop_front();
    if (!writes_.empty()) StartWrite(&writes_.front());
  }

  void OnReadDone(bool ok) override {
    if (!ok) return;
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
  grpc::ClientContext context_;
  Callbacks callbacks_;
  ListenResponse response_;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::deque<ListenRequest> writes_;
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
