#pragma once
// The failures of the authentication service, worded once for every backend: each is an
// AuthError with the code of auth_codes (or "operation-not-allowed", "user-disabled",
// "network-request-failed", "unauthenticated", "invalid-api-key") and the French sentence that the
// sign-in screens show.

#include "platform/Authentication.h"

namespace corvane::platform::auth_errors {

AuthError invalidEmail();
AuthError missingPassword();
// An unknown e-mail and a wrong password give this same error.
AuthError invalidCredential();
AuthError emailAlreadyInUse();
AuthError weakPassword();
AuthError tooManyRequests();
AuthError googleNotAllowed();
AuthError userDisabled();
AuthError networkRequestFailed();
// The session can no longer be renewed (account removed or disabled, refresh token revoked):
// code "unauthenticated", so that the database's callers word it as its own.
AuthError sessionExpired();
// A sign-out came while the sign-in was still under way; the sign-out wins.
AuthError signedOutDuringSignIn();
// The service refuses the deployment's API key: the installation is misconfigured.
AuthError invalidApiKey();
// The accounts kept on this computer cannot be read or written.
AuthError accountsStorageUnavailable();
// Not enough memory to hash or check a password.
AuthError accountsOutOfMemory();

}  // namespace corvane::platform::auth_errors
