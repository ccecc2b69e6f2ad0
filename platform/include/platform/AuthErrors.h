#pragma once
// The failures of the authentication service, worded once for every backend: each is an
// AuthError with the code of auth_codes (or "operation-not-allowed", "user-disabled",
// "network-request-failed", "unauthenticated") and the French sentence that the sign-in screens
// show.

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

}  // namespace corvane::platform::auth_errors
