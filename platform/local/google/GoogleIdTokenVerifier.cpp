#include "local/GoogleIdTokenVerifier.h"

#include <algorithm>

#include <QJsonArray>
#include <QMetaObject>

#include "JsonWebToken.h"
#include "OAuthSecrets.h"
#include "PublishedKeySet.h"
#include "RsaPublicKey.h"

namespace corvane::platform::local {

namespace {

constexpr qsizetype kMaxTokenSize = 16 * 1024;

AuthError invalidToken(const char* reason) {
  return AuthError(auth_codes::kInvalidCredential,
                   QStringLiteral("Jeton Google invalide : %1").arg(QString::fromUtf8(reason)));
}

void refuse(QPromise<VerifiedIdentity>& answer, const AuthError& error) {
  answer.setException(error);
  answer.finish();
}

// "https://accounts.google.com" -> "accounts.google.com"
QString withoutScheme(const QString& address) {
  const qsizetype separator = address.indexOf(QLatin1String("://"));
  return separator < 0 ? address : address.mid(separator + 3);
}

QString trimmedOfSlash(QString address) {
  while (address.endsWith(QLatin1Char('/'))) address.chop(1);
  return address;
}

}  // namespace

GoogleIdTokenVerifier::GoogleIdTokenVerifier(QString keysUrl, QString issuer, QString clientId,
                                             Clock clock)
    : issuer_(trimmedOfSlash(std::move(issuer))),
      clientId_(std::move(clientId)),
      clock_(std::move(clock)),
      keys_(std::make_unique<PublishedKeySet>(QUrl(keysUrl), clock_)) {}

GoogleIdTokenVerifier::~GoogleIdTokenVerifier() = default;

QFuture<VerifiedIdentity> GoogleIdTokenVerifier::verify(const GoogleCredential& credential) {
  auto answer = std::make_shared<QPromise<VerifiedIdentity>>();
  answer->start();
  QFuture<VerifiedIdentity> future = answer->future();
  // Runs at once on the verifier's thread, queued from any other.
  QMetaObject::invokeMethod(&context_,
                            [this, credential, answer] { verifyHere(credential, answer); });
  return future;
}

void GoogleIdTokenVerifier::verifyHere(const GoogleCredential& credential, const Answer& answer) {
  // Real ID tokens weigh about 1 KB; a huge one only costs us parsing.
  if (credential.idToken.size() > kMaxTokenSize)
    return refuse(*answer, invalidToken("format incorrect."));
  const std::optional<JsonWebToken> token = JsonWebToken::parse(credential.idToken);
  if (!token) return refuse(*answer, invalidToken("format incorrect."));
  // Critical extensions must be understood to be honoured; we understand none.
  if (token->header().contains(QLatin1String("crit")))
    return refuse(*answer, invalidToken("en-tête non accepté."));
  // The algorithm is fixed here, never taken from the token: "none" or an HMAC keyed with the
  // public key would otherwise pass.
  if (token->header().value("alg").toString() != QLatin1String("RS256"))
    return refuse(*answer, invalidToken("algorithme de signature non accepté."));
  const QString keyId = token->header().value("kid").toString();
  if (keyId.isEmpty()) return refuse(*answer, invalidToken("clé de signature inconnue."));

  keys_->withKey(keyId, [this, token = *token, nonce = credential.nonce, answer](
                            const RsaPublicKey* key, const QString& failure) {
    if (!failure.isEmpty()) return refuse(*answer, AuthError(codes::kUnavailable, failure));
    if (!key) return refuse(*answer, invalidToken("clé de signature inconnue."));
    checkSignatureAndClaims(token, nonce, *key, answer);
  });
}

void GoogleIdTokenVerifier::checkSignatureAndClaims(const JsonWebToken& token, const QString& nonce,
                                                    const RsaPublicKey& key,
                                                    const Answer& answer) const {
  if (!key.verifiesSha256(token.signingInput(), token.signature()))
    return refuse(*answer, invalidToken("signature incorrecte."));
  try {
    answer->addResult(checkClaims(token, nonce));
    answer->finish();
  } catch (const AuthError& error) {
    refuse(*answer, error);
  }
}

VerifiedIdentity GoogleIdTokenVerifier::checkClaims(const JsonWebToken& token,
                                                    const QString& nonce) const {
  const QJsonObject& claims = token.claims();
  if (!isExpectedIssuer(claims.value("iss").toString())) throw invalidToken("émetteur inattendu.");
  if (!namesThisClient(claims.value("aud"))) throw invalidToken("destiné à une autre application.");
  // A token for several audiences is ours only if it was handed to us.
  if (claims.value("aud").isArray() && claims.value("azp").toString() != clientId_)
    throw invalidToken("destiné à une autre application.");
  const QJsonValue expiry = claims.value("exp");
  if (!expiry.isDouble()) throw invalidToken("format incorrect.");
  if (expiry.toDouble() <= static_cast<double>(clock_().toSecsSinceEpoch()))
    throw invalidToken("jeton expiré.");
  // An empty nonce would match a token that carries none, so it never matches. The token holds
  // the hash that the provider was sent, never the raw nonce, as the cloud service expects too.
  if (nonce.isEmpty() || claims.value("nonce").toString() != OAuthSecrets::hashedNonce(nonce))
    throw invalidToken("nonce incorrect.");
  const QString subject = claims.value("sub").toString();
  if (subject.isEmpty()) throw invalidToken("compte non identifié.");
  // Google writes the flag as a boolean, some of its tokens as the text "true".
  const QJsonValue verified = claims.value("email_verified");
  return VerifiedIdentity{subject, claims.value("email").toString(),
                          claims.value("name").toString(),
                          verified.toBool() || verified.toString() == QLatin1String("true")};
}

bool GoogleIdTokenVerifier::isExpectedIssuer(const QString& issuer) const {
  return !issuer.isEmpty() && (issuer == issuer_ || issuer == withoutScheme(issuer_));
}

bool GoogleIdTokenVerifier::namesThisClient(const QJsonValue& audience) const {
  if (clientId_.isEmpty()) return false;
  if (audience.isString()) return audience.toString() == clientId_;
  if (!audience.isArray()) return false;
  const QJsonArray audiences = audience.toArray();
  return std::any_of(audiences.begin(), audiences.end(),
                     [this](const QJsonValue& entry) { return entry.toString() == clientId_; });
}

}  // namespace corvane::platform::local
