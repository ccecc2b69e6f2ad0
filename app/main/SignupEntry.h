#pragma once
// What the user typed into the sign-up form, in the form the account is created from: the
// e-mail and the name trimmed of surrounding blanks, the password and its confirmation exactly
// as typed. A plain value; any thread.

#include <QString>
#include <optional>

namespace corvane::app {

struct SignupEntry {
  QString name;
  QString email;
  QString password;
  QString confirmation;

  static SignupEntry fromTyped(const QString& name, const QString& email, const QString& password,
                               const QString& confirmation);

  // The message of the first local check that fails (emptiness, then length, then match), or
  // nothing when the entry may be sent to the authentication service.
  std::optional<QString> localCheckFailure() const;
};

}  // namespace corvane::app
