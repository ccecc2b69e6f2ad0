#pragma once
// The one-shot listener of a sign-in's loopback redirect (RFC 8252): an HTTP server on
// 127.0.0.1 only, which takes the first request that reaches it, whatever it asks for, stops
// listening and holds that request's connection until answer(). A request that comes on a
// connection opened before then gets a refusal. UI thread only.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace corvane::platform::local {

class LoopbackRedirectListener : public QObject {
  Q_OBJECT

 public:
  explicit LoopbackRedirectListener(QObject* parent = nullptr);
  // Closes every connection still open, except the one answered, which finishes sending.
  ~LoopbackRedirectListener() override;

  // False when the port cannot be had (another program holds it).
  bool listen(quint16 port);
  // Sends the held request a small French page with `text` (an error status unless `succeeded`)
  // and closes everything.
  void answer(bool succeeded, const QString& text);

 signals:
  // The address asked for by the first request (its path and query; invalid when the request
  // was not a GET of one); emitted once.
  void requestReceived(const QUrl& target);

 private:
  void accept(QTcpSocket* socket);
  void readRequest(QTcpSocket* socket);
  void closeEverything();

  QTcpServer server_;
  QList<QPointer<QTcpSocket>> sockets_;
  QPointer<QTcpSocket> taken_;
  QPointer<QTcpSocket> answered_;
  bool received_ = false;
};

}  // namespace corvane::platform::local
