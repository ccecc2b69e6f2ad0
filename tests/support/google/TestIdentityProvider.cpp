#include "TestIdentityProvider.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrl>

#include <stdexcept>

namespace corvane::platform::local::testing {

namespace {

QByteArray httpResponse(const QByteArray& status, const QByteArray& contentType,
                        const QByteArray& body, const QByteArray& extraHeaders = {}) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nCache-Control: no-store\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

QByteArray htmlPage(const char* title, const QByteArray& script = {}) {
  return httpResponse("200 OK", "text/html; charset=utf-8",
                      "<!DOCTYPE html><html><head><title>" + QByteArray(title) +
                          "</title></head><body><p>" + QByteArray(title) + "</p>" + script +
                          "</body></html>");
}

}  // namespace

TestIdentityProvider::TestIdentityProvider() {
  if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot listen");
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
  });
}

QString TestIdentityProvider::origin() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

QString TestIdentityProvider::keysUrl() const { return origin() + QStringLiteral("/certs"); }

void TestIdentityProvider::publishKeys(const QJsonArray& keys) {
  publishRawKeys(QJsonDocument(QJsonObject{{"keys", keys}}).toJson(QJsonDocument::Compact));
}

void TestIdentityProvider::publishRawKeys(const QByteArray& body) { keysBody_ = body; }

void TestIdentityProvider::signInAs(const TestSigningKey& key, const Account& account,
                                    TokenFlaw flaw) {
  if (flaw == TokenFlaw::SignedWithAnotherKey && !forgerKey_)
    forgerKey_ = std::make_unique<TestSigningKey>(QStringLiteral("forger-key"));
  setFragmentMaker([this, &key, account, flaw](const QUrlQuery& query) {
    return QStringLiteral(
               "access_token=ya29.test-access&token_type=Bearer&expires_in=3599"
               "&id_token=") +
           idTokenFor(query, key, account, flaw);
  });
}

QString TestIdentityProvider::idTokenFor(const QUrlQuery& query, const TestSigningKey& key,
                                         const Account& account, TokenFlaw flaw) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const QString clientId = query.queryItemValue("client_id", QUrl::FullyDecoded);
  const QString audience = flaw == TokenFlaw::ForAnotherAudience
                               ? QStringLiteral("another-app.apps.googleusercontent.com")
                               : clientId;
  QJsonObject claims{
      {"iss", origin()},
      {"aud", audience},
      {"azp", audience},
      {"sub", account.subject},
      {"email", account.email},
      {"email_verified", true},
      {"iat", flaw == TokenFlaw::Expired ? now - 7200 : now},
      {"exp", flaw == TokenFlaw::Expired ? now - 3600 : now + 3600},
      {"nonce", flaw == TokenFlaw::WrongNonce ? QStringLiteral("a-nonce-of-another-sign-in")
                                              : query.queryItemValue("nonce", QUrl::FullyDecoded)}};
  if (!account.name.isEmpty()) claims.insert("name", account.name);
  // The forger names the real key, so that only the signature gives it away.
  if (flaw == TokenFlaw::SignedWithAnotherKey)
    return forgerKey_->idTokenNamingKey(key.keyId(), claims);
  return key.idToken(claims);
}

void TestIdentityProvider::serve(QTcpSocket* socket) {
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
    const QByteArray& received = socket->peek(socket->bytesAvailable());
    if (!received.contains("\r\n\r\n")) return;
    const QByteArray requestLine = socket->readAll().split('\r').first();
    const QList<QByteArray> words = requestLine.split(' ');
    socket->write(words.size() == 3 ? respond(words[1])
                                    : httpResponse("400 Bad Request", "text/plain", "bad request"));
    socket->disconnectFromHost();
  });
}

QByteArray TestIdentityProvider::respond(const QByteArray& target) {
  const QUrl url(QString::fromLatin1(target));
  if (url.path() == QLatin1String("/certs")) {
    ++keysFetches_;
    return httpResponse("200 OK", "application/json", keysBody_);
  }
  if (url.path() == QLatin1String("/o/oauth2/v2/auth"))
    return authorizationPage(QUrlQuery(url.query(QUrl::FullyEncoded)));
  if (url.path() == QLatin1String("/landing")) return htmlPage(kLandingTitle);
  return httpResponse("404 Not Found", "text/plain", "not found");
}

QByteArray TestIdentityProvider::authorizationPage(const QUrlQuery& query) {
  authorizationRequests_ << query;
  if (redirect_ == Redirect::Never) return htmlPage(kPageTitle);

  const QString base = redirectTarget_.isEmpty()
                           ? query.queryItemValue("redirect_uri", QUrl::FullyDecoded)
                           : redirectTarget_;
  const QByteArray target =
      (base + QLatin1Char('#') + (fragmentMaker_ ? fragmentMaker_(query) : QString())).toUtf8();
  if (redirect_ == Redirect::ByHttpStatus)
    return httpResponse("302 Found", "text/plain", "", "Location: " + target + "\r\n");
  return htmlPage(kPageTitle, "<script>setTimeout(function () { location.replace(" +
                                  QJsonDocument(QJsonArray{QString::fromUtf8(target)})
                                      .toJson(QJsonDocument::Compact)
                                      .mid(1)
                                      .chopped(1) +
                                  "); }, 200);</script>");
}

}  // namespace corvane::platform::local::testing
