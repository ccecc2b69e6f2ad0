/*
 * Keeps local accounts in SQLite: password accounts found by a normalised e-mail key, provider
 * accounts found through a (provider, subject) link, and a log of failed sign-ins by e-mail key.
 * Each public call takes mutex_ and runs its own statements on the one connection. The private
 * helpers emailInUse and insertAccount expect the caller to already hold the lock and run inside
 * its transaction. Opening the store creates any missing tables and indexes.
 */
#include "AccountStore.h"

#include <sodium.h>

#include <QDateTime>

#include "EmailAddress.h"
#include "SqliteStatement.h"
#include "SqliteTransaction.h"
#include "platform/AuthErrors.h"

namespace corvane::platform::local::accounts {

namespace {

// The partial unique index allows at most one password account per email_key, while accounts
// without a hash may share a key. The (provider, subject) primary key links each subject to one
// uid. IF NOT EXISTS lets the schema run on every open.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS auth_users (
  uid TEXT PRIMARY KEY,
  email TEXT NOT NULL,
  email_key TEXT NOT NULL,
  display_name TEXT NOT NULL DEFAULT '',
  password_hash TEXT,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS auth_users_by_email ON auth_users(email_key);
CREATE UNIQUE INDEX IF NOT EXISTS auth_users_one_password_per_email
  ON auth_users(email_key) WHERE password_hash IS NOT NULL;
CREATE TABLE IF NOT EXISTS auth_identities (
  provider TEXT NOT NULL,
  subject TEXT NOT NULL,
  uid TEXT NOT NULL REFERENCES auth_users(uid),
  PRIMARY KEY (provider, subject)
);
CREATE TABLE IF NOT EXISTS auth_failed_sign_ins (
  email_key TEXT NOT NULL,
  at_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS auth_failed_sign_ins_by_key ON auth_failed_sign_ins(email_key);
)sql";

// 28 characters from a 62-symbol alphabet give 62^28 possible uids.
constexpr int kUidLength = 28;

QString generateUid() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString uid;
  uid.reserve(kUidLength);
  for (int i = 0; i < kUidLength; ++i) {
    // sizeof kAlphabet counts the terminating NUL, so subtracting 1 draws from 62 indices (0..61),
    // never the NUL.
    uid.append(QLatin1Char(kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)]));
  }
  return uid;
}

// Column order must match every SELECT that feeds it: uid, email, display_name, password_hash.
StoredAccount readAccount(const SqliteStatement& row) {
  return {row.textColumn(0), row.textColumn(1), row.textColumn(2), row.optionalTextColumn(3)};
}

}  // namespace

// The function try block also catches a file that cannot be opened, so every failure to reach
// the accounts reads the same.
AccountStore::AccountStore(const QString& databaseFile) try : connection_(databaseFile) {
  connection_.retryWhileBusy([this] { connection_.execute(kSchema); });
} catch (const CloudError& error) {
  throw CloudError(
      codes::kUnavailable,
      QStringLiteral("La base des comptes est inaccessible : %1").arg(error.message()));
}

std::optional<StoredAccount> AccountStore::findPasswordAccount(const QString& emailKey) {
  const std::lock_guard lock(mutex_);
  SqliteStatement query(connection_,
                        "SELECT uid, email, display_name, password_hash FROM auth_users "
                        "WHERE email_key = ?1 AND password_hash IS NOT NULL");
  query.bind(1, emailKey);
  // The partial unique index lets at most one row match, so the first step is the whole answer.
  if (!query.step()) return std::nullopt;
  return readAccount(query);
}

std::optional<StoredAccount> AccountStore::findByIdentity(const QString& provider,
                                                          const QString& subject) {
  const std::lock_guard lock(mutex_);
  SqliteStatement query(connection_,
                        "SELECT u.uid, u.email, u.display_name, u.password_hash "
                        "FROM auth_identities i JOIN auth_users u ON u.uid = i.uid "
                        "WHERE i.provider = ?1 AND i.subject = ?2");
  query.bind(1, provider);
  query.bind(2, subject);
  if (!query.step()) return std::nullopt;
  return readAccount(query);
}

StoredAccount AccountStore::addPasswordAccount(const QString& email, const QString& passwordHash) {
  const std::lock_guard lock(mutex_);
  // The check and the insert run in one transaction under the lock. A throw skips commit(), so no
  // user row is left behind.
  SqliteTransaction transaction(connection_);
  // emailInUse matches accounts with or without a password, so a password account is refused even
  // when only a provider account holds the address.
  if (emailInUse(emailKey(email))) {
    throw auth_errors::emailAlreadyInUse();
  }
  StoredAccount account = insertAccount(email, QString(), passwordHash);
  transaction.commit();
  return account;
}

// No address check is made here, so a provider account may share its e-mail key with any other
// account.
StoredAccount AccountStore::addProviderAccount(const QString& provider, const QString& subject,
                                               const QString& email, const QString& displayName) {
  const std::lock_guard lock(mutex_);
  SqliteTransaction transaction(connection_);
  StoredAccount account = insertAccount(email, displayName, std::nullopt);
  // A second link for the same (provider, subject) breaks the primary key. The user row is then
  // kept only if commit() is reached.
  SqliteStatement link(connection_,
                       "INSERT INTO auth_identities (provider, subject, uid) VALUES (?1, ?2, ?3)");
  link.bind(1, provider);
  link.bind(2, subject);
  link.bind(3, account.uid);
  link.step();
  transaction.commit();
  return account;
}

QList<qint64> AccountStore::failures(const QString& emailKey) {
  const std::lock_guard lock(mutex_);
  // Each failed attempt is one row. No ORDER BY is given, so the times come in no guaranteed
  // order.
  SqliteStatement query(connection_, "SELECT at_ms FROM auth_failed_sign_ins WHERE email_key = ?1");
  query.bind(1, emailKey);
  QList<qint64> times;
  while (query.step()) times.append(query.integerColumn(0));
  return times;
}

void AccountStore::addFailure(const QString& emailKey, qint64 atMs) {
  const std::lock_guard lock(mutex_);
  SqliteStatement insert(connection_,
                         "INSERT INTO auth_failed_sign_ins (email_key, at_ms) VALUES (?1, ?2)");
  insert.bind(1, emailKey);
  insert.bind(2, atMs);
  insert.step();
}

void AccountStore::forgetFailures(const QString& emailKey, std::optional<qint64> beforeMs) {
  const std::lock_guard lock(mutex_);
  SqliteStatement remove(connection_,
                         "DELETE FROM auth_failed_sign_ins "
                         "WHERE email_key = ?1 AND (?2 IS NULL OR at_ms <= ?2)");
  remove.bind(1, emailKey);
  if (beforeMs) remove.bind(2, *beforeMs);
  remove.step();
}

// Takes no lock: its only caller already holds mutex_, and std::mutex is not recursive.
bool AccountStore::emailInUse(const QString& key) {
  SqliteStatement query(connection_, "SELECT 1 FROM auth_users WHERE email_key = ?1");
  query.bind(1, key);
  return query.step();
}

StoredAccount AccountStore::insertAccount(const QString& email, const QString& displayName,
                                          const std::optional<QString>& passwordHash) {
  const StoredAccount account{generateUid(), email, displayName, passwordHash};
  SqliteStatement insert(connection_,
                         "INSERT INTO auth_users "
                         "(uid, email, email_key, display_name, password_hash, created_at) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  insert.bind(1, account.uid);
  insert.bind(2, email);
  // The key is the NFC-normalised, case-folded address, so "É" and "é", typed either way, give one
  // key.
  insert.bind(3, emailKey(email));
  insert.bind(4, account.displayName);
  insert.bind(5, account.passwordHash);
  // Stored as UTC ISO-8601 text with milliseconds.
  insert.bind(6, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
  insert.step();
  return account;
}

}  // namespace corvane::platform::local::accounts
