#pragma once
// A stand-in for a cloud service on a loopback port that answers each HTTP request as the test
// scripts it, for what the emulators cannot be made to do: refuse a token as expired, refuse
// the project's API key. It serves from a thread of its own, so that tests may block on the
// clients' futures; the script runs there too.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>

namespace corvane::platform::cloud::testing {

struct ServiceRequest {
  QByteArray method;
  QByteArray target;         // the path and query as sent
  QByteArray authorization;  // the Authorization header, empty when absent
  QByteArray body;
};

struct ServiceAnswer {
  int status = 200;
  QByteArray body;
};

class ScriptedService {
 public:
  using Script = std::function<ServiceAnswer(const ServiceRequest&)>;

  explicit ScriptedService(Script script);
  ~ScriptedService();
  ScriptedService(const ScriptedService&) = delete;
  ScriptedService& operator=(const ScriptedService&) = delete;

  // "http://127.0.0.1:<port>"
  QString host() const;
  // Every request answered so far, in order.
  QList<ServiceRequest> requests() const;

 private:
  class Server;

  Script script_;
  mutable std::mutex mutex_;
  QList<ServiceRequest> requests_;
  QThread thread_;
  Server* server_ = nullptr;
  quint16 port_ = 0;
};

}  // namespace corvane::platform::cloud::testing
