#pragma once
// The accounts kept in the auth_* tables of the document store's SQLite file, through a
// connection of its own. Thread-safe: every call takes the store's lock.

#include <QString>

#include <mutex>
#include <optional>

#include "SignInThrottle.h"
#include "SqliteConnection.h"

namespace corvane::platform::local::accounts {

struct StoredAccount {
  QString uid;
  QString email;
  QString displayName;
  std::optional<QString> passwordHash;  // none for an account reached only through a provider
};

class AccountStore : public FailureLog {
 public:
  // Creates the tables when missing. Throws CloudError "unavailable" when the file cannot be
  // opened or is not a database.
  explicit AccountStore(const QString& databaseFile);

  // The account that signs in with a password under this e-mail key, if any.
  std::optional<StoredAccount> findPasswordAccount(const QString& emailKey);
  std::optional<StoredAccount> findByIdentity(const QString& provider, const QString& subject);
  // Adds a password account with a fresh uid; throws AuthError "email-already-in-use" when
  // any account already holds the address.
  StoredAccount addPasswordAccount(const QString& email, const QString& passwordHash);
  // Adds an account reached through a provider's subject, with a fresh uid.
  StoredAccount addProviderAccount(const QString& provider, const QString& subject,
                                   const QString& email, const QString& displayName);

  QList<qint64> failures(const QString& emailKey) override;
  void addFailure(const QString& emailKey, qint64 atMs) override;
  void forgetFailures(const QString& emailKey, std::optional<qint64> beforeMs) override;

 private:
  bool emailInUse(const QString& emailKey);
  StoredAccount insertAccount(const QString& email, const QString& displayName,
                              const std::optional<QString>& passwordHash);

  std::mutex mutex_;
  SqliteConnection connection_;
};

}  // namespace corvane::platform::local::accounts
