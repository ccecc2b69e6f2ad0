#pragma once
// Checks an identity provider's ID token before the embedded accounts trust it.

#include <QFuture>
#include <QString>

#include "platform/Authentication.h"

namespace corvane::platform::local {

struct VerifiedIdentity {
  QString subject;
  QString email;
  QString displayName;
  bool emailVerified = false;  // the provider vouches that the address is the user's
};

class IdTokenVerifier {
 public:
  virtual ~IdTokenVerifier() = default;
  // Fails with an AuthError (clear French message) unless the token's signature, issuer,
  // audience, expiry and nonce all check.
  virtual QFuture<VerifiedIdentity> verify(const GoogleCredential& credential) = 0;
};

}  // namespace corvane::platform::local
