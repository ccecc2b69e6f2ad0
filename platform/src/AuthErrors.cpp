/*
 * Factory functions for the sign-in errors shown to the user. Each call builds a fresh AuthError
 * that pairs a code with a French message meant for display. Codes come from the auth_codes
 * constants, from the general codes constants or from string literals, so a caller matching on a
 * code has to use the same spelling as the function that made it.
 */
#include "platform/AuthErrors.h"

namespace corvane::platform::auth_errors {

AuthError invalidEmail() {
  return AuthError(auth_codes::kInvalidEmail,
                   QStringLiteral("L'adresse e-mail est vide ou mal formée."));
}

AuthError missingPassword() {
  return AuthError(auth_codes::kMissingPassword,
                   QStringLiteral("Veuillez saisir votre mot de passe."));
}

AuthError invalidCredential() {
  return AuthError(auth_codes::kInvalidCredential,
                   QStringLiteral("Adresse e-mail ou mot de passe incorrect."));
}

AuthError emailAlreadyInUse() {
  return AuthError(auth_codes::kEmailAlreadyInUse,
                   QStringLiteral("Cette adresse e-mail est déjà utilisée par un autre compte."));
}

// The minimum of 6 characters is only stated in this message, and nothing here checks a password,
// so the text must agree with wherever the length is enforced.
AuthError weakPassword() {
  return AuthError(auth_codes::kWeakPassword,
                   QStringLiteral("Le mot de passe doit contenir au moins 6 caractères."));
}

AuthError tooManyRequests() {
  return AuthError(auth_codes::kTooManyRequests,
                   QStringLiteral("Trop de tentatives de connexion échouées pour cette adresse. "
                                  "Réessayez dans quelques minutes."));
}

// This code, like those of userDisabled, networkRequestFailed and invalidApiKey, is written as a
// literal here rather than taken from a constant.
AuthError googleNotAllowed() {
  return AuthError(QStringLiteral("operation-not-allowed"),
                   QStringLiteral("La connexion avec Google n'est pas disponible."));
}

AuthError userDisabled() {
  return AuthError(QStringLiteral("user-disabled"), QStringLiteral("Ce compte a été désactivé."));
}

AuthError networkRequestFailed() {
  return AuthError(QStringLiteral("network-request-failed"),
                   QStringLiteral("Le service de connexion est injoignable. "
                                  "Vérifiez votre connexion Internet et réessayez."));
}

// Takes the general unauthenticated code rather than an auth_codes one; fromLatin1 turns the
// narrow constant into a QString.
AuthError sessionExpired() {
  return AuthError(QString::fromLatin1(codes::kUnauthenticated),
                   QStringLiteral("Session expirée. Veuillez vous reconnecter."));
}

// Shares the general cancelled code with other cancelled operations.
AuthError signedOutDuringSignIn() {
  return AuthError(QString::fromLatin1(codes::kCancelled),
                   QStringLiteral("La connexion a été annulée par une déconnexion."));
}

AuthError invalidApiKey() {
  return AuthError(QStringLiteral("invalid-api-key"),
                   QStringLiteral("Le service de connexion refuse la clé d'API de cette "
                                  "installation de Corvane. Contactez la personne qui l'a "
                                  "configurée."));
}

// This error and accountsOutOfMemory carry the same internal-error code and differ only in their
// message, so the code alone cannot tell them apart.
AuthError accountsStorageUnavailable() {
  return AuthError(QString::fromLatin1(auth_codes::kInternalError),
                   QStringLiteral("Les comptes de cet ordinateur sont inaccessibles pour le "
                                  "moment. Réessayez ; si cela continue, relancez Corvane."));
}

AuthError accountsOutOfMemory() {
  return AuthError(QString::fromLatin1(auth_codes::kInternalError),
                   QStringLiteral("Mémoire insuffisante pour vérifier le mot de passe. Fermez "
                                  "d'autres applications, puis réessayez."));
}

}  // namespace corvane::platform::auth_errors
