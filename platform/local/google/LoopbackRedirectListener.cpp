/*
 * Waits on the loopback interface for the browser's single redirect: the first complete request is
 * taken, the server is closed, and requestReceived carries the request's target. The owner then
 * calls answer, which sends a short HTML page on that socket and aborts every other one. Sockets
 * have no parent and are kept in sockets_ so they can be closed together, while each also deletes
 * itself on disconnect or when its lifetime ends.
 */
#include "LoopbackRedirectListener.h"

#include <QTcpSocket>
#include <QTimer>

namespace corvane::platform::local {

namespace {

// A browser's redirect with its code and state fits well within this; more is not one.
constexpr qint64 kMaxRequestBytes = 16 * 1024;
// Thirty seconds after it is accepted, a socket is aborted and deleted whether or not it was
// answered.
constexpr int kSocketLifetimeMs = 30000;

QByteArray page(const QByteArray& status, const QString& text) {
  const QByteArray body =
      "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\">"
      "<title>Corvane</title></head><body><p>" +
      text.toHtmlEscaped().toUtf8() + "</p></body></html>";
  // Content-Length and Connection: close let the browser show the page and end the exchange;
  // no-store keeps the page out of caches.
  return "HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
         QByteArray::number(body.size()) +
         "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: "
         "close\r\n\r\n" +
         body;
}

void reply(QTcpSocket* socket, const QByteArray& response) {
  socket->write(response);
  socket->disconnectFromHost();
}

}  // namespace

LoopbackRedirectListener::LoopbackRedirectListener(QObject* parent) : QObject(parent) {
  // Takes every pending connection, since one signal can stand for several.
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) accept(socket);
  });
}

LoopbackRedirectListener::~LoopbackRedirectListener() { closeEverything(); }

bool LoopbackRedirectListener::listen(quint16 port) {
  // The loopback address only: nothing outside this computer may answer for the browser.
  return server_.listen(QHostAddress::LocalHost, port);
}

void LoopbackRedirectListener::answer(bool succeeded, const QString& text) {
  // Only the socket whose request was taken gets the page; when no request has come, answered_ is
  // null and nothing is sent.
  answered_ = taken_;
  if (answered_)
    reply(answered_,
          page(succeeded ? "200 OK" : "400 Bad Request",
               text + QStringLiteral(" Vous pouvez fermer cette fenêtre et revenir à Corvane.")));
  closeEverything();
}

void LoopbackRedirectListener::accept(QTcpSocket* socket) {
  // A socket outlives the listener, so that the page it was answered reaches the browser; one
  // whose browser never closes it goes after a while all the same.
  socket->setParent(nullptr);
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QTimer::singleShot(kSocketLifetimeMs, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
  sockets_.append(socket);
}

void LoopbackRedirectListener::readRequest(QTcpSocket* socket) {
  // Any further data on the socket already taken is ignored.
  if (socket == taken_) return;
  // Counts everything buffered so far, so 20000 waiting bytes get a 431 even before a blank line
  // arrives.
  if (socket->bytesAvailable() > kMaxRequestBytes) {
    reply(socket, page("431 Request Header Fields Too Large", QStringLiteral("Requête refusée.")));
    return;
  }
  const QByteArray received = socket->peek(socket->bytesAvailable());
  const qsizetype headEnd = received.indexOf("\r\n\r\n");
  // With no blank line yet, the head is incomplete: peek left the bytes in the buffer, and the
  // next readyRead tries again.
  if (headEnd < 0) return;
  // Removes just the head from the socket's buffer.
  socket->read(headEnd + 4);
  const QList<QByteArray> words = received.left(received.indexOf("\r\n")).split(' ');
  // Any request line other than "GET target version" gives an empty QUrl, and that empty target is
  // still sent on; strict mode makes a malformed target invalid.
  const QUrl target = words.size() == 3 && words[0] == "GET"
                          ? QUrl(QString::fromLatin1(words[1]), QUrl::StrictMode)
                          : QUrl();
  // Once a request has been taken, any later complete request gets 409 and changes nothing.
  if (received_) {
    reply(socket, page("409 Conflict", QStringLiteral("Cette connexion est déjà terminée.")));
    return;
  }
  received_ = true;
  taken_ = socket;
  // Closing the server stops new connections; sockets already accepted stay open.
  server_.close();
  emit requestReceived(target);
}

void LoopbackRedirectListener::closeEverything() {
  server_.close();
  for (const QPointer<QTcpSocket>& socket : std::as_const(sockets_)) {
    // The QPointer is null for a socket already deleted by its timer or on disconnect, and the
    // answered socket is spared so that its page can still be sent.
    if (!socket || socket == answered_) continue;
    // Cuts the socket's links to this listener before aborting it; its own deleteLater on
    // disconnected stays connected.
    socket->disconnect(this);
    socket->abort();
  }
  sockets_.clear();
}

}  // namespace corvane::platform::local
