#pragma once
// The failures of a sign-in in the browser, each an AuthError with a French sentence that names
// its cause, as the sign-in page shows it after its own prefix.

#include <QString>

#include "platform/Authentication.h"

namespace corvane::platform::local::oauth_errors {

AuthError invalidRedirect();
AuthError portBusy(int port);
AuthError noRandomness();
AuthError browserNotOpened();
// The provider answered with an error (access_denied when the user refused).
AuthError refusedByProvider(const QString& providerError);
AuthError stateMismatch();
AuthError missingCode();
AuthError timedOut();
// The token endpoint refused the code.
AuthError exchangeRefused(const QString& providerError);
AuthError missingIdToken();

}  // namespace corvane::platform::local::oauth_errors
