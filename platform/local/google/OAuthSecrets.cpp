/*
 * Draws the three random values of one sign-in and derives the two hashed forms the provider is
 * sent: the PKCE challenge in base64url and the nonce hash in hex.
 */
#include "OAuthSecrets.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <openssl/rand.h>

namespace corvane::platform::local {

namespace {

constexpr QByteArray::Base64Options kUrlSafe =
    QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

std::optional<QString> randomText() {
  constexpr int kBytes = 32;
  QByteArray bytes(kBytes, Qt::Uninitialized);
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), kBytes) != 1) return std::nullopt;
  return QString::fromLatin1(bytes.toBase64(kUrlSafe));
}

QByteArray sha256(const QString& text) {
  return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

}  // namespace

std::optional<OAuthSecrets> OAuthSecrets::make() {
  std::optional<QString> verifier = randomText();
  std::optional<QString> state = randomText();
  std::optional<QString> nonce = randomText();
  // If any one draw fails, the other two are dropped, so a partial set is never returned.
  if (!verifier || !state || !nonce) return std::nullopt;
  return OAuthSecrets{*verifier, *state, *nonce};
}

QString OAuthSecrets::codeChallenge() const {
  // Hashes the UTF-8 of the verifier's text, not the random bytes it was encoded from; the text is
  // what the token endpoint later receives.
  return QString::fromLatin1(sha256(codeVerifier).toBase64(kUrlSafe));
}

QString OAuthSecrets::hashedNonce(const QString& rawNonce) {
  // A 32-byte digest gives 64 lowercase hex characters.
  return QString::fromLatin1(sha256(rawNonce).toHex());
}

}  // namespace corvane::platform::local
