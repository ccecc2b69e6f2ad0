#pragma once
// A stand-in for the document database's listen stream (Firestore/Listen over gRPC) on a loopback
// port, for what the emulator never does: tell a count of a target's documents that disagrees
// with the client's, take a client's pings however often they come. Each stream runs the test's
// script on a thread of gRPC's: the script reads what the client asks and answers as it likes;
// once it returns, the stream stays open, answering nothing more, until the client ends it, as an
// idle stream of the service's would.

#include <QList>
#include <QString>

#include <grpcpp/grpcpp.h>

#include <functional>
#include <memory>
#include <mutex>

#include "google/firestore/v1/firestore.grpc.pb.h"

namespace corvane::platform::cloud::testing {

class ListenExchange {
 public:
  using Stream = grpc::ServerReaderWriter<google::firestore::v1::ListenResponse,
                                          google::firestore::v1::ListenRequest>;
  using Record = std::function<void(const google::firestore::v1::ListenRequest&)>;

  ListenExchange(Stream& stream, Record record) : stream_(stream), record_(std::move(record)) {}

  // The client's next request; an empty one once the client has ended the stream.
  google::firestore::v1::ListenRequest next();
  void send(const google::firestore::v1::ListenResponse& response);

 private:
  Stream& stream_;
  Record record_;
};

class ScriptedListenService {
 public:
  using Script = std::function<void(ListenExchange&)>;

  explicit ScriptedListenService(Script script);
  ~ScriptedListenService();
  ScriptedListenService(const ScriptedListenService&) = delete;
  ScriptedListenService& operator=(const ScriptedListenService&) = delete;

  // "http://127.0.0.1:<port>", as a project's document database root.
  QString host() const;
  quint16 port() const { return quint16(port_); }
  // Every request of every stream so far, in the order they came.
  QList<google::firestore::v1::ListenRequest> requests() const;

 private:
  class Service;

  mutable std::mutex mutex_;
  QList<google::firestore::v1::ListenRequest> requests_;
  std::unique_ptr<Service> service_;
  std::unique_ptr<grpc::Server> server_;
  int port_ = 0;
};

}  // namespace corvane::platform::cloud::testing
