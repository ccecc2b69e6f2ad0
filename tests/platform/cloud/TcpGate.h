#pragma once
// A gate on a loopback port in front of a service: it passes every connection through while
// open, and while shut refuses new ones and has cut those it had, as a lost network would. It can
// also stall the connections it has, as a changed Wi-Fi or a NAT that forgot them would: they
// stay open at both ends but pass nothing more either way, while new ones pass. It counts the
// bytes that came from the service. It runs on a thread of its own, so that tests
// may block on the clients' futures.

#include <QString>
#include <QThread>

#include <atomic>

namespace corvane::platform::cloud::testing {

class TcpGateWorker;

class TcpGate {
 public:
  explicit TcpGate(quint16 servicePort);
  ~TcpGate();
  TcpGate(const TcpGate&) = delete;
  TcpGate& operator=(const TcpGate&) = delete;

  // "http://127.0.0.1:<port>", the same port before and after a shut().
  QString host() const;
  void shut();
  void open();
  void stallConnections();
  quint64 bytesFromService() const;

 private:
  QThread thread_;
  TcpGateWorker* worker_;
  quint16 port_;
};

}  // namespace corvane::platform::cloud::testing
