#pragma once
// Accounts kept on this computer, in the auth_* tables of the document store's SQLite file.
//
// - E-mail accounts: the password is kept only as an Argon2id hash; hashing and checking run on
//   the global thread pool, and each returned future completes there.
// - Google accounts: a credential is trusted only once the injected verifier has checked its ID
//   token; the account is found by the token's subject or created from it.
// - The signed-in user belongs to this process and is forgotten when it ends.
// - Failures are AuthError (codes of auth_codes, or "operation-not-allowed") with a French
//   sentence for the user; an unknown e-mail and a wrong password give the same error.
// - After five failed sign-ins within five minutes, an e-mail is refused with
//   "too-many-requests" until the oldest of them is five minutes old.
// currentUser() and currentUserId() are safe to call from any thread; the other operations may
// be started from any thread that the injected verifier accepts (the UI thread always).

#include <QString>

#include <memory>

#include "local/IdTokenVerifier.h"
#include "local/IdentitySource.h"
#include "platform/Authentication.h"

namespace corvane::platform::local {

namespace accounts {
class AccountStore;
class SignInThrottle;
class SignedInUser;
}  // namespace accounts

class LocalAuthentication : public Authentication, public IdentitySource {
 public:
  // Opens its own connection to databaseFile, creating the account tables when missing.
  // Throws CloudError "unavailable" when the file cannot be opened as a database.
  // Without a verifier, Google sign-in fails with "operation-not-allowed".
  explicit LocalAuthentication(const QString& databaseFile,
                               std::shared_ptr<IdTokenVerifier> googleVerifier = nullptr);
  ~LocalAuthentication() override;

  // Makes, off the calling thread, the hash that an unknown address is checked against, so that
  // the first unknown address costs what any other does. Call it once the accounts are open,
  // before the first sign-in; it takes a core and 64 MB for a moment, so not while the program is
  // still drawing its first page.
  static void prepareForUnknownAddresses();

  QFuture<AuthUser> signInWithEmailAndPassword(const QString& email,
                                               const QString& password) override;
  QFuture<AuthUser> createUserWithEmailAndPassword(const QString& email,
                                                   const QString& password) override;
  QFuture<AuthUser> signInWithGoogleCredential(const GoogleCredential& credential) override;
  QFuture<void> signOut() override;
  std::optional<AuthUser> currentUser() const override;

  QString currentUserId() const override;

 private:
  // Shared with the work in flight, which may outlive this object.
  std::shared_ptr<accounts::AccountStore> store_;
  std::shared_ptr<accounts::SignInThrottle> throttle_;
  std::shared_ptr<accounts::SignedInUser> user_;
  std::shared_ptr<IdTokenVerifier> googleVerifier_;
};

}  // namespace corvane::platform::local
