#pragma once
// Checks a Google ID token (a JWT signed with RS256) against the provider's published keys.

#include <QDateTime>
#include <QJsonValue>
#include <QObject>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>

#include "local/IdTokenVerifier.h"

namespace corvane::platform::local {

class JsonWebToken;
class PublishedKeySet;
class RsaPublicKey;

class GoogleIdTokenVerifier : public IdTokenVerifier {
 public:
  using Clock = std::function<QDateTime()>;

  // keysUrl: the provider's JSON Web Key Set; issuer: the provider's scheme and host (its bare
  // host is accepted too, as Google issues both); clientId: the audience the token must name.
  GoogleIdTokenVerifier(QString keysUrl, QString issuer, QString clientId,
                        Clock clock = &QDateTime::currentDateTimeUtc);
  ~GoogleIdTokenVerifier() override;

  GoogleIdTokenVerifier(const GoogleIdTokenVerifier&) = delete;
  GoogleIdTokenVerifier& operator=(const GoogleIdTokenVerifier&) = delete;

  // Safe to call from any thread; the work runs on the thread that made the verifier, whose
  // event loop must run until the future is fulfilled. The keys are fetched once per session,
  // and once more when a token names a key that is not among them. Failures are AuthError:
  // "invalid-credential" for a token that does not check, "unavailable" when the keys cannot be
  // fetched. No message or log line ever carries a token.
  QFuture<VerifiedIdentity> verify(const GoogleCredential& credential) override;

 private:
  using Answer = std::shared_ptr<QPromise<VerifiedIdentity>>;

  void verifyHere(const GoogleCredential& credential, const Answer& answer);
  void checkSignatureAndClaims(const JsonWebToken& token, const QString& nonce,
                               const RsaPublicKey& key, const Answer& answer) const;
  // Throws AuthError unless the claims name this provider, this client, the hashed nonce and a
  // moment before expiry.
  VerifiedIdentity checkClaims(const JsonWebToken& token, const QString& nonce) const;
  bool isExpectedIssuer(const QString& issuer) const;
  bool namesThisClient(const QJsonValue& audience) const;

  QString issuer_;
  QString clientId_;
  Clock clock_;
  QObject context_;  // lives on the verifier's thread; the work is queued to it
  std::unique_ptr<PublishedKeySet> keys_;
};

}  // namespace corvane::platform::local
