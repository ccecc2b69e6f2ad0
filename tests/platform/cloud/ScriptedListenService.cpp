/*
 * Serves Firestore's Listen call on a loopback gRPC port. Each stream the client opens runs the
 * test's script through a ListenExchange, and every request read, whether by the script or after
 * it, is appended under a mutex to a list the test reads with requests(). The server takes pings
 * at any rate, and on destruction it shuts down without waiting for open streams.
 */
#include "ScriptedListenService.h"

#include <chrono>

#include "EmulatorProcess.h"

namespace corvane::platform::cloud::testing {

namespace v1 = google::firestore::v1;

v1::ListenRequest ListenExchange::next() {
  v1::ListenRequest request;
  // A failed Read means the client ended the stream; the default-constructed request is returned
  // and not recorded.
  if (!stream_.Read(&request)) return {};
  record_(request);
  return request;
}

void ListenExchange::send(const v1::ListenResponse& response) { stream_.Write(response); }

class ScriptedListenService::Service : public v1::Firestore::Service {
 public:
  Service(Script script, ListenExchange::Record record)
      : script_(std::move(script)), record_(std::move(record)) {}

  // Runs on a gRPC thread for each stream; after the script returns, reading on until the client
  // closes keeps the stream open and still records what the client sends.
  grpc::Status Listen(grpc::ServerContext*, ListenExchange::Stream* stream) override {
    ListenExchange exchange(*stream, record_);
    script_(exchange);
    v1::ListenRequest request;
    while (stream->Read(&request)) record_(request);
    return grpc::Status::OK;
  }

 private:
  Script script_;
  ListenExchange::Record record_;
};

// The record callback locks mutex_ because streams run on gRPC's threads while the test reads
// requests() from its own.
ScriptedListenService::ScriptedListenService(Script script)
    : service_(
          std::make_unique<Service>(std::move(script), [this](const v1::ListenRequest& request) {
            const std::lock_guard lock(mutex_);
            requests_.append(request);
          })) {
  grpc::ServerBuilder builder;
  // Port 0 lets the system choose; BuildAndStart writes the chosen port into port_, which stays 0
  // when it fails, hence the check below.
  builder.AddListeningPort("127.0.0.1:0", grpc::InsecureServerCredentials(), &port_);
  // Pings are answered however often they come, with no strikes against the client.
  builder.AddChannelArgument(GRPC_ARG_HTTP2_MIN_RECV_PING_INTERVAL_WITHOUT_DATA_MS, 0);
  builder.AddChannelArgument(GRPC_ARG_HTTP2_MAX_PING_STRIKES, 0);
  builder.RegisterService(service_.get());
  server_ = builder.BuildAndStart();
  if (!server_ || port_ == 0) {
    EmulatorProcess::giveUp(QStringLiteral("the scripted listen service cannot listen"));
  }
}

ScriptedListenService::~ScriptedListenService() {
  // Streams that a client left open are cancelled rather than waited for.
  server_->Shutdown(std::chrono::system_clock::now());
}

QString ScriptedListenService::host() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

QList<v1::ListenRequest> ScriptedListenService::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace corvane::platform::cloud::testing
