/*
 * Answers HTTP/1.1 requests on a loopback TCP port with a test's script. A QTcpServer living on
 * the service's own thread buffers each connection's bytes until a full request has come, hands it
 * to the script, writes the answer and closes the connection. Every request is recorded under a
 * mutex before the script sees it. The constructor blocks until the server listens, and the
 * destructor closes it on its thread, then ends the thread before deleting it.
 */
#include "ScriptedService.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <optional>

#include "EmulatorProcess.h"

namespace corvane::platform::cloud::testing {

namespace {

constexpr QByteArrayView kHeadEnd = "\r\n\r\n";

// The value of header `name` (lower case) in a request head, empty when absent.
QByteArray headerValue(const QByteArray& head, QByteArrayView name) {
  // After splitting on '\n' each line still ends in '\r', which trimmed() removes; the name is
  // lower-cased so "Content-Length" matches "content-length".
  for (const QByteArray& line : head.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().toLower() == name) {
      return line.mid(colon + 1).trimmed();
    }
  }
  return {};
}

// The request at the start of `buffer` once all of it has arrived.
std::optional<ServiceRequest> completeRequest(const QByteArray& buffer) {
  // Returns nothing until the blank line ending the head is in the buffer and the body's
  // Content-Length bytes follow it; with no Content-Length, toLongLong gives 0 and the head alone
  // completes the request. Example: a head ending at index 100 with Content-Length 20 needs 100 +
  // 4 + 20 = 124 bytes.
  const qsizetype headEnd = buffer.indexOf(kHeadEnd);
  if (headEnd < 0) return std::nullopt;
  const QByteArray head = buffer.left(headEnd);
  const qsizetype length = headerValue(head, "content-length").toLongLong();
  const qsizetype bodyStart = headEnd + kHeadEnd.size();
  if (buffer.size() < bodyStart + length) return std::nullopt;
  // The request line runs to the first '\r'; its first and second space-separated words are the
  // method and target, and value() yields empty ones when they are missing.
  const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
  return ServiceRequest{requestLine.value(0), requestLine.value(1),
                        headerValue(head, "authorization"), buffer.mid(bodyStart, length)};
}

// Every answer states its body's length and "Connection: close", matching serve() closing the
// socket after one answer.
QByteArray response(const ServiceAnswer& answer) {
  return "HTTP/1.1 " + QByteArray::number(answer.status) +
         " Scripted\r\nContent-Type: application/json; charset=UTF-8\r\nContent-Length: " +
         QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body;
}

}  // namespace

class ScriptedService::Server : public QTcpServer {
 public:
  explicit Server(std::function<ServiceAnswer(const ServiceRequest&)> answer)
      : answer_(std::move(answer)) {
    connect(this, &QTcpServer::newConnection, this, &Server::acceptAll);
  }

 private:
  // Each accepted socket deletes itself once disconnected.
  void acceptAll() {
    while (QTcpSocket* socket = nextPendingConnection()) {
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
    }
  }

  void serve(QTcpSocket* socket) {
    // Bytes received so far are kept on the socket as a dynamic property, since a request can come
    // over several readyRead signals; each call parses the whole buffer again.
    QByteArray buffer = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", buffer);
    // Only one request per connection is answered: the socket is closed right after the answer is
    // written.
    if (const std::optional<ServiceRequest> request = completeRequest(buffer)) {
      socket->write(response(answer_(*request)));
      socket->disconnectFromHost();
    }
  }

  std::function<ServiceAnswer(const ServiceRequest&)> answer_;
};

ScriptedService::ScriptedService(Script script) : script_(std::move(script)) {
  // The callback runs on the server's thread; requests_ is appended under mutex_ because the test
  // thread reads it through requests(), and the script runs after the lock is released.
  server_ = new Server([this](const ServiceRequest& request) {
    {
      const std::lock_guard lock(mutex_);
      requests_.append(request);
    }
    return script_(request);
  });
  // server_ has no parent, so it can be moved to thread_; listen runs on that thread through a
  // blocking queued call, so port_ is set before the constructor goes on.
  server_->moveToThread(&thread_);
  thread_.setObjectName(QStringLiteral("scripted-service"));
  thread_.start();
  QMetaObject::invokeMethod(
      server_,
      [this] {
        if (server_->listen(QHostAddress::LocalHost, 0)) port_ = server_->serverPort();
      },
      Qt::BlockingQueuedConnection);
  // port_ stays 0 when listen fails.
  if (port_ == 0) EmulatorProcess::giveUp(QStringLiteral("the scripted service cannot listen"));
}

ScriptedService::~ScriptedService() {
  // close() runs on the server's own thread, where it lives; the thread is then ended and waited
  // for, so the delete below races with nothing.
  QMetaObject::invokeMethod(
      server_, [this] { server_->close(); }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
  // Its thread has ended: nothing else touches it now.
  delete server_;
}

QString ScriptedService::host() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

QList<ServiceRequest> ScriptedService::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace corvane::platform::cloud::testing
