#pragma once
// The fresh secrets of one sign-in in the browser (RFC 7636 and OpenID Connect).

#include <QString>

#include <optional>

namespace corvane::platform::local {

struct OAuthSecrets {
  // Each is 32 bytes from OpenSSL's cryptographic generator, base64url without padding: 43
  // characters, safe in a URL as they stand.
  QString codeVerifier;
  QString state;
  QString nonce;  // kept raw; the provider is sent hashedNonce(nonce)

  // Nothing only when the generator fails.
  static std::optional<OAuthSecrets> make();

  // The S256 challenge of the verifier: base64url of its SHA-256, without padding.
  QString codeChallenge() const;
  // The SHA-256 of a raw nonce in lowercase hex: what the provider is sent and its ID token
  // carries, the form in which the cloud accounts service checks a raw nonce against a token.
  static QString hashedNonce(const QString& rawNonce);
};

}  // namespace corvane::platform::local
