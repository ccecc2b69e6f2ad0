/*
 * Builds a SignupEntry from the raw field texts and runs the checks that need no server, answering
 * the first failing check's message so the form can refuse a submission early.
 */
#include "main/SignupEntry.h"

namespace corvane::app {

namespace {

// Counted in UTF-16 code units, as the authentication service counts them.
constexpr qsizetype kMinPasswordLength = 6;

}  // namespace

SignupEntry SignupEntry::fromTyped(const QString& name, const QString& email,
                                   const QString& password, const QString& confirmation) {
  // Only the name and e-mail are trimmed; the password and confirmation keep their blanks, so "
  // abc" stays four code units and does not match "abc".
  return {name.trimmed(), email.trimmed(), password, confirmation};
}

std::optional<QString> SignupEntry::localCheckFailure() const {
  if (email.isEmpty() || password.isEmpty() || confirmation.isEmpty() || name.isEmpty())
    return QStringLiteral("Veuillez remplir tous les champs obligatoires.");
  // Emptiness is tested first, so a blank password gets the missing-field message and never the
  // length one; "abcde" (5 units) fails here, "abcdef" passes.
  if (password.size() < kMinPasswordLength)
    return QStringLiteral("Le mot de passe doit contenir au moins 6 caractères.");
  if (password != confirmation) return QStringLiteral("Les mots de passe ne correspondent pas.");
  return std::nullopt;
}

}  // namespace corvane::app
