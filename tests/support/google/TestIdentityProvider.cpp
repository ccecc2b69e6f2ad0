/*
 * Serves an identity provider over plain HTTP on a loopback port, with one request per connection.
 * serve waits until a request is complete and respond routes it by path. The consent page issues a
 * numbered code tied to its authorization query. The token endpoint redeems that code once, after
 * checking the client, the redirect address and the PKCE verifier, and answers with an ID token
 * that idTokenFor builds from what signInAs set. Tests read back the recorded requests and the
 * count of key-set fetches.
 */
#include "TestIdentityProvider.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrl>

#include <stdexcept>

namespace corvane::platform::local::testing {

namespace {

// Content-Length and Connection: close tell the client where the body ends. Each extra header must
// end in \r\n, as the Location header in consentPage does.
QByteArray httpResponse(const QByteArray& status, const QByteArray& contentType,
                        const QByteArray& body, const QByteArray& extraHeaders = {}) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nCache-Control: no-store\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

QByteArray json(const QByteArray& status, const QJsonObject& object) {
  return httpResponse(status, "application/json",
                      QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Matches the header name in any letter case. 15 is the length of "content-length:", and trimmed
// drops the trailing \r. With no such header there is no body, so the answer is 0.
qint64 contentLength(const QByteArray& head) {
  for (const QByteArray& line : head.split('\n'))
    if (line.toLower().startsWith("content-length:")) return line.mid(15).trimmed().toLongLong();
  return 0;
}

}  // namespace

QString decoded(const QUrlQuery& query, const char* key) {
  return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// The unpadded base64url of the SHA-256 of the verifier's UTF-8 bytes, which is the form a
// code_challenge takes under S256.
QString s256(const QString& verifier) {
  return QString::fromLatin1(
      QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
          .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

TestIdentityProvider::TestIdentityProvider() {
  // Port 0 lets the system pick a free port, and origin() reads it back.
  if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot listen");
  // Drains every queued connection, since one signal can stand for several.
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
  });
}

QString TestIdentityProvider::origin() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

QString TestIdentityProvider::keysUrl() const { return origin() + QStringLiteral("/certs"); }

QString TestIdentityProvider::tokenUrl() const { return origin() + QStringLiteral("/token"); }

void TestIdentityProvider::publishKeys(const QJsonArray& keys) {
  publishRawKeys(QJsonDocument(QJsonObject{{"keys", keys}}).toJson(QJsonDocument::Compact));
}

void TestIdentityProvider::publishRawKeys(const QByteArray& body) { keysBody_ = body; }

void TestIdentityProvider::refuseTokens(const QByteArray& status, const QByteArray& body) {
  tokenRefusal_ = std::pair(status, body);
}

void TestIdentityProvider::signInAs(const TestSigningKey& key, const Account& account,
                                    TokenFlaw flaw) {
  // The forger key is made on the first sign-in that needs it and is reused after that.
  if (flaw == TokenFlaw::SignedWithAnotherKey && !forgerKey_)
    forgerKey_ = std::make_unique<TestSigningKey>(QStringLiteral("forger-key"));
  // Only a pointer is kept, which is why the key must outlive the provider.
  key_ = &key;
  account_ = account;
  flaw_ = flaw;
}

QString TestIdentityProvider::idTokenFor(const QUrlQuery& authorization) const {
  // Times are real time. An Expired token was issued two hours ago and ran out one hour ago, while
  // a good one is valid from now until an hour from now.
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const QString clientId = decoded(authorization, "client_id");
  // azp gets the same audience, so a ForAnotherAudience token is off in both claims.
  const QString audience = flaw_ == TokenFlaw::ForAnotherAudience
                               ? QStringLiteral("another-app.apps.googleusercontent.com")
                               : clientId;
  QJsonObject claims{
      {"iss", origin()},
      {"aud", audience},
      {"azp", audience},
      {"sub", account_.subject},
      {"email", account_.email},
      {"email_verified", true},
      {"iat", flaw_ == TokenFlaw::Expired ? now - 7200 : now},
      {"exp", flaw_ == TokenFlaw::Expired ? now - 3600 : now + 3600},
      {"nonce", flaw_ == TokenFlaw::WrongNonce ? QStringLiteral("a-nonce-of-another-sign-in")
                                               : decoded(authorization, "nonce")}};
  // An account with no name gets no name claim, rather than an empty one.
  if (!account_.name.isEmpty()) claims.insert("name", account_.name);
  // The forger names the real key, so that only the signature gives it away.
  if (flaw_ == TokenFlaw::SignedWithAnotherKey)
    return forgerKey_->idTokenNamingKey(key_->keyId(), claims);
  return key_->idToken(claims);
}

void TestIdentityProvider::serve(QTcpSocket* socket) {
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
    // peek rather than read: the bytes stay in the socket until the whole request has arrived,
    // since readyRead may fire several times for one request.
    const QByteArray received = socket->peek(socket->bytesAvailable());
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0) return;
    const QByteArray head = received.left(headEnd);
    const qint64 length = contentLength(head);
    // For example, a head ending at offset 100 with Content-Length 20 waits until 124 bytes are
    // in: the head, the four bytes of the blank line, then the body.
    if (received.size() < headEnd + 4 + length) return;
    socket->readAll();
    // The request line, e.g. "POST /token HTTP/1.1", must split into exactly three words; anything
    // else gets a 400.
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    socket->write(words.size() == 3 ? respond(words[0], QUrl(QString::fromLatin1(words[1])),
                                              received.mid(headEnd + 4, length))
                                    : httpResponse("400 Bad Request", "text/plain", "bad request"));
    // One answer per connection. Once the client disconnects, the socket deletes itself.
    socket->disconnectFromHost();
  });
}

QByteArray TestIdentityProvider::respond(const QByteArray& method, const QUrl& target,
                                         const QByteArray& body) {
  // Routing looks at the path only. The method matters for /token alone, and every fetch of the
  // key set is counted.
  if (target.path() == QLatin1String("/certs")) {
    ++keysFetches_;
    return httpResponse("200 OK", "application/json", keysBody_);
  }
  if (target.path() == QLatin1String("/o/oauth2/v2/auth"))
    return consentPage(QUrlQuery(target.query(QUrl::FullyEncoded)));
  if (target.path() == QLatin1String("/token") && method == "POST")
    return tokens(QUrlQuery(QString::fromLatin1(body)));
  return httpResponse("404 Not Found", "text/plain", "not found");
}

QByteArray TestIdentityProvider::consentPage(const QUrlQuery& query) {
  authorizationRequests_ << query;
  // A pending consent shows a blank page titled kPageTitle and issues no code, so the browser is
  // never sent back.
  if (consent_ == Consent::Pending)
    return httpResponse("200 OK", "text/html; charset=utf-8",
                        QByteArray("<!DOCTYPE html><html><head><title>") + kPageTitle +
                            "</title></head><body></body></html>");
  // Codes are numbered by the count of authorization requests so far, e.g. the third request gets
  // code-3, which keeps every code unique.
  const QString code = QStringLiteral("code-%1").arg(authorizationRequests_.size());
  codes_.insert(code, Issued{query, false});
  // Without a RedirectMaker, the browser goes back to the request's redirect_uri with the code and
  // the request's state, percent-encoded again.
  const QString back =
      redirect_ ? redirect_(query, code)
                : redirectWith(query, QStringLiteral("code=%1&state=%2")
                                          .arg(code, QString::fromLatin1(QUrl::toPercentEncoding(
                                                         decoded(query, "state")))));
  return httpResponse("302 Found", "text/plain", "", "Location: " + back.toUtf8() + "\r\n");
}

QString TestIdentityProvider::redirectWith(const QUrlQuery& authorization, const QString& query) {
  // The query is appended as given, so it must already be encoded.
  return decoded(authorization, "redirect_uri") + '?' + query;
}

QByteArray TestIdentityProvider::tokens(const QUrlQuery& form) {
  // Every token request is recorded, whether it is refused or not.
  tokenRequests_ << form;
  if (tokenRefusal_)
    return httpResponse(tokenRefusal_->first, "application/json", tokenRefusal_->second);
  const auto issued = codes_.find(decoded(form, "code"));
  // A code redeems only if signInAs has run and the code was issued and not yet used. The grant
  // type must be authorization_code, and the client id and redirect address must match its
  // authorization. That authorization must have asked for S256, and the verifier must hash to its
  // challenge.
  const bool redeemable =
      key_ && issued != codes_.end() && !issued->used &&
      decoded(form, "grant_type") == QLatin1String("authorization_code") &&
      decoded(form, "client_id") == decoded(issued->authorization, "client_id") &&
      decoded(form, "redirect_uri") == decoded(issued->authorization, "redirect_uri") &&
      decoded(issued->authorization, "code_challenge_method") == QLatin1String("S256") &&
      s256(decoded(form, "code_verifier")) == decoded(issued->authorization, "code_challenge");
  // Whichever check fails, the answer is the same invalid_grant.
  if (!redeemable) return json("400 Bad Request", {{"error", "invalid_grant"}});
  // The code is marked used before the answer, so a second redemption of it gets invalid_grant.
  issued->used = true;
  return json("200 OK", {{"access_token", "ya29.test-access"},
                         {"token_type", "Bearer"},
                         {"expires_in", 3599},
                         {"scope", decoded(issued->authorization, "scope")},
                         {"id_token", idTokenFor(issued->authorization)}});
}

}  // namespace corvane::platform::local::testing
