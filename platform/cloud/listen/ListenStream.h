#pragma once
// One Listen call of the document database over gRPC's callback API. Requests go out in the
// order given; each response and the call's end reach the callbacks on gRPC's own threads, so
// they must only hand them on (post them to the thread that owns the stream). The destructor
// cancels the call and returns once gRPC is done with it, after which no callback runs.
// send() and the destructor belong to one thread, the owner's.

#include <grpcpp/grpcpp.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "google/firestore/v1/firestore.grpc.pb.h"

namespace corvane::platform::cloud::listen {

class ListenStream {
 public:
  using Metadata = std::vector<std::pair<std::string, std::string>>;
  struct Callbacks {
    std::function<void(google::firestore::v1::ListenResponse&&)> onResponse;
    std::function<void(const grpc::Status&)> onClosed;
  };

  ListenStream(google::firestore::v1::Firestore::Stub& stub, const Metadata& metadata,
               Callbacks callbacks);
  ~ListenStream();
  ListenStream(const ListenStream&) = delete;
  ListenStream& operator=(const ListenStream&) = delete;

  void send(google::firestore::v1::ListenRequest request);

 private:
  class Reactor;
  Reactor* reactor_;
};

}  // namespace corvane::platform::cloud::listen
