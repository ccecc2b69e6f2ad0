/*
 * Relays TCP connections from a loopback port to a service's port through a worker object living
 * on the gate's own thread; every public call runs there through a blocking queued call, so it has
 * taken effect when it returns. For each client the worker opens a socket to the service and
 * copies bytes both ways, counting those from the service in an atomic the test reads from any
 * thread. Shutting closes the listener and aborts every socket, opening listens again on the same
 * port, and stalling marks the current sockets so their bytes are read and dropped.
 */
#include "TcpGate.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "EmulatorProcess.h"

namespace corvane::platform::cloud::testing {

namespace {

// A socket of a stalled connection: what it reads goes nowhere.
constexpr char kStalled[] = "stalled";

// The mark is a dynamic property, false until stallConnections() sets it; sockets made later start
// unmarked, so new connections pass.
bool stalled(const QTcpSocket* socket) { return socket->property(kStalled).toBool(); }

}  // namespace

class TcpGateWorker : public QObject {
 public:
  explicit TcpGateWorker(quint16 servicePort) : servicePort_(servicePort) {
    connect(&server_, &QTcpServer::newConnection, this, &TcpGateWorker::passNewConnections);
  }

  // Port 0 picks a free port; open() passes the one first chosen, so host() stays the same across
  // a shut.
  quint16 listen(quint16 port) {
    if (!server_.listen(QHostAddress::LocalHost, port)) {
      EmulatorProcess::giveUp(QStringLiteral("the gate cannot listen: ") + server_.errorString());
    }
    return server_.serverPort();
  }

  void shut() {
    server_.close();
    // abort() drops each connection at once rather than closing it gracefully; the disconnect
    // handlers then delete the sockets.
    for (QTcpSocket* socket : findChildren<QTcpSocket*>()) socket->abort();
  }

  void stallConnections() {
    for (QTcpSocket* socket : findChildren<QTcpSocket*>()) socket->setProperty(kStalled, true);
  }

  // Atomic because it is added to on the worker's thread and read by bytesFromService() on the
  // test's.
  std::atomic<quint64> bytesFromService = 0;

 private:
  void passNewConnections() {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
      client->setParent(this);
      auto* service = new QTcpSocket(this);
      // Service bytes are read even while stalled, so they are thrown away rather than left
      // waiting; only bytes passed on are counted.
      connect(service, &QTcpSocket::readyRead, client, [this, client, service] {
        const QByteArray bytes = service->readAll();
        if (stalled(service)) return;
        bytesFromService += quint64(bytes.size());
        client->write(bytes);
      });
      // Either end going closes the other; the sockets go once both have.
      connect(client, &QTcpSocket::disconnected, service, &QTcpSocket::disconnectFromHost);
      connect(service, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
      connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
      connect(service, &QTcpSocket::disconnected, service, &QObject::deleteLater);
      // A failed connection to the service, such as a refused one, aborts the client too.
      connect(service, &QTcpSocket::errorOccurred, client, &QTcpSocket::abort);
      // Bytes the client sent before the service took the connection wait in its buffer.
      connect(client, &QTcpSocket::readyRead, service, [client, service] {
        // A stalled client's bytes are drained and dropped; before the service is connected they
        // stay in the client's buffer for the connected handler below.
        if (stalled(client)) {
          client->readAll();
        } else if (service->state() == QAbstractSocket::ConnectedState) {
          service->write(client->readAll());
        }
      });
      connect(service, &QTcpSocket::connected, client,
              [client, service] { service->write(client->readAll()); });
      // The connection is made asynchronously, so the client may already be sending before it is
      // up.
      service->connectToHost(QHostAddress::LocalHost, servicePort_);
    }
  }

  quint16 servicePort_;
  QTcpServer server_{this};
};

// worker_ has no parent, so it can be moved to thread_; listen runs there and the constructor
// waits for port_.
TcpGate::TcpGate(quint16 servicePort) : worker_(new TcpGateWorker(servicePort)) {
  worker_->moveToThread(&thread_);
  thread_.start();
  QMetaObject::invokeMethod(
      worker_, [this] { port_ = worker_->listen(0); }, Qt::BlockingQueuedConnection);
}

TcpGate::~TcpGate() {
  // The worker is deleted on its own thread, taking its server and sockets with it, before that
  // thread is stopped.
  QMetaObject::invokeMethod(
      worker_, [worker = worker_] { delete worker; }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
}

QString TcpGate::host() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void TcpGate::shut() {
  QMetaObject::invokeMethod(
      worker_, [worker = worker_] { worker->shut(); }, Qt::BlockingQueuedConnection);
}

void TcpGate::open() {
  QMetaObject::invokeMethod(
      worker_, [this] { worker_->listen(port_); }, Qt::BlockingQueuedConnection);
}

void TcpGate::stallConnections() {
  QMetaObject::invokeMethod(
      worker_, [worker = worker_] { worker->stallConnections(); }, Qt::BlockingQueuedConnection);
}

// Reads the atomic directly, with no call to the worker's thread.
quint64 TcpGate::bytesFromService() const { return worker_->bytesFromService.load(); }

}  // namespace corvane::platform::cloud::testing
