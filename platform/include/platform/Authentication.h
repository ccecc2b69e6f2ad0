#pragma once
// Accounts and the signed-in user. Failures are AuthError with a code and a French message.

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

class QObject;

#include "platform/CloudError.h"

namespace corvane::platform {

struct AuthUser {
  QString uid;
  QString email;
  QString displayName;

  friend bool operator==(const AuthUser&, const AuthUser&) = default;
};

// What the OAuth sign-in window brings back from the identity provider.
struct GoogleCredential {
  QString idToken;
  QString accessToken;
  // The sign-in's raw nonce; the ID token must carry its SHA-256 in lowercase hex.
  QString nonce;
};

namespace auth_codes {
inline constexpr const char* kInvalidEmail = "invalid-email";
inline constexpr const char* kMissingPassword = "missing-password";
inline constexpr const char* kInvalidCredential = "invalid-credential";
inline constexpr const char* kEmailAlreadyInUse = "email-already-in-use";
inline constexpr const char* kWeakPassword = "weak-password";
inline constexpr const char* kTooManyRequests = "too-many-requests";
inline constexpr const char* kInternalError = "internal-error";
}  // namespace auth_codes

class Authentication {
 public:
  virtual ~Authentication() = default;

  virtual QFuture<AuthUser> signInWithEmailAndPassword(const QString& email,
                                                       const QString& password) = 0;
  // Creates the account and signs it in.
  virtual QFuture<AuthUser> createUserWithEmailAndPassword(const QString& email,
                                                           const QString& password) = 0;
  virtual QFuture<AuthUser> signInWithGoogleCredential(const GoogleCredential& credential) = 0;
  virtual QFuture<void> signOut() = 0;
  // The signed-in user of this process, if any. Safe to call from any thread.
  virtual std::optional<AuthUser> currentUser() const = 0;
  // Calls `onEnded` on `context`'s thread each time the service ends the session by itself (its
  // renewal refused: the account disabled or deleted, its sessions revoked), never after
  // signOut(); stops when `context` is destroyed. Accounts kept on this machine never do.
  virtual void onSessionEnded(QObject* /*context*/, std::function<void()> /*onEnded*/) {}
};

}  // namespace corvane::platform
