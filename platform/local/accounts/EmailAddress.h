#pragma once
// The rules the accounts apply to an e-mail address.

#include <QString>

namespace corvane::platform::local::accounts {

// A single "@" between a non-empty local part and a dotted domain, without blanks,
// control characters or the separators that only quoted addresses may hold.
bool isWellFormedEmail(const QString& email);

// The form under which addresses are compared: two addresses differing only in case or in how
// their accents are encoded are one.
QString emailKey(const QString& email);

}  // namespace corvane::platform::local::accounts
