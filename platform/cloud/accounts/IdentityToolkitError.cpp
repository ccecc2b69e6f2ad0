/*
 * Maps an error answer of the accounts or token API to an AuthError. The reply overload first
 * checks for a refused API key, then takes the service's error text from either API's layout, or
 * the HTTP status when there is none. It hands that text to the string overload, which picks out
 * the leading error name and compares it with the names that have an error of their own.
 */
#include "accounts/IdentityToolkitError.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

#include "platform/AuthErrors.h"
#include "rest/RestClient.h"

namespace corvane::platform::cloud {

AuthError identityToolkitError(const QString& serviceMessage) {
  using namespace auth_errors;
  // The name is the text before the first space, then before any colon: "WEAK_PASSWORD : Password
  // should be …" gives "WEAK_PASSWORD", and "EMAIL_EXISTS:x" gives "EMAIL_EXISTS".
  const QString name =
      serviceMessage.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(':'), 0, 0);
  if (name == QLatin1String("EMAIL_EXISTS")) return emailAlreadyInUse();
  if (name == QLatin1String("INVALID_LOGIN_CREDENTIALS") ||
      name == QLatin1String("INVALID_PASSWORD") || name == QLatin1String("EMAIL_NOT_FOUND") ||
      name == QLatin1String("INVALID_IDP_RESPONSE") || name == QLatin1String("USER_NOT_FOUND")) {
    // These names all share one error, so a screen cannot tell an unknown email from a wrong
    // password.
    return invalidCredential();
  }
  if (name == QLatin1String("WEAK_PASSWORD")) return weakPassword();
  if (name == QLatin1String("INVALID_EMAIL") || name == QLatin1String("MISSING_EMAIL")) {
    return invalidEmail();
  }
  if (name == QLatin1String("MISSING_PASSWORD")) return missingPassword();
  if (name == QLatin1String("TOO_MANY_ATTEMPTS_TRY_LATER")) return tooManyRequests();
  if (name == QLatin1String("OPERATION_NOT_ALLOWED")) return googleNotAllowed();
  if (name == QLatin1String("USER_DISABLED")) return userDisabled();
  // The comparison is case-sensitive, so "invalid_grant" only matches in lower case.
  if (name == QLatin1String("INVALID_REFRESH_TOKEN") || name == QLatin1String("TOKEN_EXPIRED") ||
      name == QLatin1String("invalid_grant")) {
    return sessionExpired();
  }
  // Any other name keeps the whole service text under the internal code; this includes a bare
  // status such as "503" passed by the reply overload.
  return AuthError(QString::fromLatin1(codes::kInternal),
                   QStringLiteral("Erreur d'authentification : %1").arg(serviceMessage));
}

namespace {

// Google's APIs refuse a wrong, restricted or blocked key with a reason "API_KEY_…" in the
// error's details, the accounts API also with the message "API key not valid. …".
bool refusesApiKey(const QJsonObject& error) {
  // The message check is a case-sensitive prefix match on the accounts API's text.
  if (error.value(QLatin1String("message"))
          .toString()
          .startsWith(QLatin1String("API key not valid")))
    return true;
  const QJsonArray details = error.value(QLatin1String("details")).toArray();
  // A detail that is not an object gives an empty reason and does not count.
  return std::any_of(details.begin(), details.end(), [](const QJsonValue& detail) {
    return detail.toObject()
        .value(QLatin1String("reason"))
        .toString()
        .startsWith(QLatin1String("API_KEY_"));
  });
}

}  // namespace

AuthError identityToolkitError(const RestReply& reply) {
  const QJsonObject body = reply.object();
  const QJsonValue error = body.value(QLatin1String("error"));
  // The key is checked before the message is read; otherwise "API key not valid. …" would give the
  // name "API" and fall to the internal code. An "error" that is text gives an empty object here
  // and passes.
  if (refusesApiKey(error.toObject())) return auth_errors::invalidApiKey();
  // The token API names its errors in "error" as text, the accounts API in "error.message".
  const QString message = error.isString()
                              ? error.toString()
                              : error.toObject().value(QLatin1String("message")).toString();
  // With no message the status stands in as the name; for example, 500 becomes "500", which
  // matches nothing and becomes an internal error.
  return identityToolkitError(message.isEmpty() ? QString::number(reply.status) : message);
}

}  // namespace corvane::platform::cloud
