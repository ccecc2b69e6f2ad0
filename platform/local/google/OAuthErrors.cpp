/*
 * Builds each failure of a browser sign-in as an AuthError that pairs a short code with a French
 * sentence. Two of them reuse shared codes from codes::, and the rest use their own strings. Any
 * text that comes from the provider or the browser goes through errorName before it enters a
 * sentence, so only a filtered name ever reaches the page.
 */
#include "OAuthErrors.h"

#include <QRegularExpression>

#include "platform/CloudError.h"

namespace corvane::platform::local::oauth_errors {

namespace {

// What the provider or the browser sends is shown only as an error name of safe characters, so
// that a crafted answer cannot put its own words on the page.
QString errorName(const QString& providerError) {
  // Matches any single character other than an ASCII letter, a digit, an underscore, a dot or a
  // dash; it is static, so the pattern is compiled once.
  static const QRegularExpression kUnsafe(QStringLiteral("[^A-Za-z0-9_.-]"));
  // The cut comes before filtering, so the name shown is never longer than 64 characters. For
  // example, "invalid_grant<b>x" becomes "invalid_grantbx".
  QString name = providerError.left(64);
  name.remove(kUnsafe);
  // An empty input, or one made only of unsafe characters such as spaces, gets a fixed wording, so
  // the sentence never shows empty parentheses.
  return name.isEmpty() ? QStringLiteral("sans détail") : name;
}

}  // namespace

AuthError invalidRedirect() {
  return AuthError(QStringLiteral("invalid-redirect"),
                   QStringLiteral("L'adresse de retour de la connexion Google n'est pas une "
                                  "adresse locale de cet ordinateur."));
}

// The port is the one the redirect address names; arg() writes it in decimal.
AuthError portBusy(int port) {
  return AuthError(QStringLiteral("port-unavailable"),
                   QStringLiteral("Le port %1 de cet ordinateur est déjà utilisé par un autre "
                                  "programme ; Corvane en a besoin pour recevoir la réponse de "
                                  "Google. Fermez ce programme puis réessayez.")
                       .arg(port));
}

AuthError noRandomness() {
  return AuthError(QString::fromLatin1(codes::kInternal),
                   QStringLiteral("Les secrets de la connexion n'ont pas pu être tirés au sort."));
}

AuthError browserNotOpened() {
  return AuthError(QStringLiteral("browser-unavailable"),
                   QStringLiteral("Le navigateur web de cet ordinateur n'a pas pu être ouvert."));
}

AuthError refusedByProvider(const QString& providerError) {
  // A refusal by the user gets its own code and a sentence with no provider text. Any other error
  // falls to oauth-refused with its filtered name, so "server_error" gives "Google a refusé la
  // connexion (server_error).".
  if (providerError == QLatin1String("access_denied"))
    return AuthError(QStringLiteral("access-denied"),
                     QStringLiteral("L'accès au compte Google a été refusé."));
  return AuthError(
      QStringLiteral("oauth-refused"),
      QStringLiteral("Google a refusé la connexion (%1).").arg(errorName(providerError)));
}

AuthError stateMismatch() {
  return AuthError(QStringLiteral("invalid-state"),
                   QStringLiteral("La réponse reçue ne correspond pas à cette connexion ; elle a "
                                  "été refusée."));
}

AuthError missingCode() {
  return AuthError(QStringLiteral("missing-code"),
                   QStringLiteral("La réponse de Google ne contient pas de code de connexion."));
}

AuthError timedOut() {
  return AuthError(QString::fromLatin1(codes::kDeadlineExceeded),
                   QStringLiteral("Aucune réponse du navigateur dans le temps imparti ; la "
                                  "connexion a été abandonnée."));
}

// Shares the code code-exchange-failed with missingIdToken, so a caller can tell the two apart
// only by the message.
AuthError exchangeRefused(const QString& providerError) {
  return AuthError(QStringLiteral("code-exchange-failed"),
                   QStringLiteral("Google n'a pas remis les jetons de connexion (%1).")
                       .arg(errorName(providerError)));
}

AuthError missingIdToken() {
  return AuthError(QStringLiteral("code-exchange-failed"),
                   QStringLiteral("Google n'a pas remis de jeton d'identité."));
}

}  // namespace corvane::platform::local::oauth_errors
