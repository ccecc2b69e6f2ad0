#pragma once
// Password hashes in libsodium's Argon2id text form ("$argon2id$..."). Each call costs tens of
// milliseconds and 64 MiB on purpose: call from a worker thread, never from the UI thread.

#include <QString>

namespace corvane::platform::local::accounts {

class PasswordHasher {
 public:
  // Throws CloudError "unavailable" when libsodium cannot start.
  static void initialise();
  // Throws CloudError "resource-exhausted" when the memory for the hash cannot be had.
  static QString hash(const QString& password);
  static bool verify(const QString& password, const QString& storedHash);
  // Spends what a verification spends, so that an unknown e-mail answers no faster than a
  // wrong password and does not give away which addresses have an account.
  static void verifyAgainstNothing(const QString& password);
  // Makes the hash that verifyAgainstNothing() checks against, once per process, on the thread
  // pool, so that the first unknown address costs no more than any other. Answers at once.
  static void prepareDecoy();
  static bool isDecoyReady();
};

}  // namespace corvane::platform::local::accounts
