/*
 * Signs users in locally, by e-mail and password or by a Google credential, against an SQLite
 * account store, and answers with futures. Each public call checks its input on the caller's
 * thread and reads the SignedInUser generation. It then does the throttling, hashing and store
 * work on a worker thread, through QtConcurrent or the verifier's continuation. Storage failures
 * pass through asAccountsWork so they reach the caller as AuthError. A result is published only
 * through setIfStill, so a signOut made while the work ran keeps the user signed out. The store,
 * throttle and user are captured as shared pointers, so each worker holds its own references to
 * them.
 */
#include "local/LocalAuthentication.h"

#include <QtConcurrent/QtConcurrentRun>

#include "AccountStore.h"
#include "EmailAddress.h"
#include "PasswordHasher.h"
#include "SignInThrottle.h"
#include "SignedInUser.h"
#include "platform/AuthErrors.h"

namespace corvane::platform::local {

using accounts::AccountStore;
using accounts::emailKey;
using accounts::isWellFormedEmail;
using accounts::PasswordHasher;
using accounts::SignedInUser;
using accounts::SignInThrottle;
using accounts::StoredAccount;
using namespace auth_errors;

namespace {

constexpr const char* kGoogleProvider = "google.com";
constexpr qsizetype kMinPasswordLength = 6;

// The accounts' own file or memory failing is a sign-in failure for the user, worded as one,
// not a failure of the document database.
AuthError accountsUnavailable(const CloudError& error) {
  // Only a resource-exhausted code becomes the out-of-memory wording; every other CloudError code,
  // for example a busy or unreadable database, becomes storage-unavailable.
  return error.code() == QLatin1String(codes::kResourceExhausted) ? accountsOutOfMemory()
                                                                  : accountsStorageUnavailable();
}

// Runs `work` now, giving any failure of the accounts' storage the wording above.
template <typename Work>
auto asAccountsWork(const Work& work) {
  // An AuthError such as tooManyRequests or invalidCredential is rethrown unchanged. Only a
  // CloudError from the store or the hasher is given the accounts wording.
  try {
    return work();
  } catch (const AuthError&) {
    throw;
  } catch (const CloudError& error) {
    throw accountsUnavailable(error);
  }
}

AuthUser toAuthUser(const StoredAccount& account) {
  return {account.uid, account.email, account.displayName};
}

// Spends the same time whether or not the account exists.
bool passwordMatches(const std::optional<StoredAccount>& account, const QString& password) {
  // An unknown address still pays for a full verification against the decoy hash, so its failure
  // takes as long as a wrong password would.
  if (!account) {
    PasswordHasher::verifyAgainstNothing(password);
    return false;
  }
  return PasswordHasher::verify(password, *account->passwordHash);
}

template <typename T>
QFuture<T> failed(const QException& error) {
  return QtFuture::makeExceptionalFuture<T>(error);
}

}  // namespace

LocalAuthentication::LocalAuthentication(const QString& databaseFile,
                                         std::shared_ptr<IdTokenVerifier> googleVerifier)
    : user_(std::make_shared<SignedInUser>()), googleVerifier_(std::move(googleVerifier)) {
  // libsodium must be started before any hash is made or checked; its failure throws CloudError
  // out of the constructor before the store is opened.
  PasswordHasher::initialise();
  store_ = std::make_shared<AccountStore>(databaseFile);
  // The throttle keeps its failure log in the account store itself, so failures live in the same
  // database file and survive a restart.
  throttle_ = std::make_shared<SignInThrottle>(store_);
}

void LocalAuthentication::prepareForUnknownAddresses() { PasswordHasher::prepareDecoy(); }

LocalAuthentication::~LocalAuthentication() = default;

QFuture<AuthUser> LocalAuthentication::signInWithEmailAndPassword(const QString& email,
                                                                  const QString& password) {
  // Malformed input fails at once, with an already-failed future, and never reaches the throttle,
  // so it costs no attempt.
  if (!isWellFormedEmail(email)) return failed<AuthUser>(invalidEmail());
  if (password.isEmpty()) return failed<AuthUser>(missingPassword());
  // The generation is read before the work is queued. A signOut after this point increments it,
  // and the later setIfStill then refuses.
  const quint64 generation = user_->generation();
  return QtConcurrent::run(
      [store = store_, throttle = throttle_, user = user_, generation, email, password] {
        return asAccountsWork([&] {
          const QString key = emailKey(email);
          // The attempt is counted as a failure before the password is checked. With the defaults,
          // a key holding five failures within five minutes is refused here without hashing.
          if (!throttle->reserveAttempt(key)) throw tooManyRequests();
          const auto account = store->findPasswordAccount(key);
          if (!passwordMatches(account, password)) throw invalidCredential();
          // After a match the key's failures are erased, including the one just reserved for this
          // attempt.
          throttle->forget(key);
          const AuthUser signedIn = toAuthUser(*account);
          if (!user->setIfStill(generation, signedIn)) throw signedOutDuringSignIn();
          return signedIn;
        });
      });
}

QFuture<AuthUser> LocalAuthentication::createUserWithEmailAndPassword(const QString& email,
                                                                      const QString& password) {
  if (!isWellFormedEmail(email)) return failed<AuthUser>(invalidEmail());
  // The length is counted in UTF-16 code units, so "abc12" (5) is refused and "abc123" (6) passes.
  if (password.size() < kMinPasswordLength) return failed<AuthUser>(weakPassword());
  const quint64 generation = user_->generation();
  return QtConcurrent::run([store = store_, user = user_, generation, email, password] {
    return asAccountsWork([&] {
      // The expensive hash is made on the worker thread, inside the accounts wrapping, so running
      // out of memory for it surfaces as an accounts error.
      const AuthUser created =
          toAuthUser(store->addPasswordAccount(email, PasswordHasher::hash(password)));
      // Made, but left signed out when the user signed out meanwhile.
      user->setIfStill(generation, created);
      return created;
    });
  });
}

QFuture<AuthUser> LocalAuthentication::signInWithGoogleCredential(
    const GoogleCredential& credential) {
  // Without a verifier, Google sign-in is refused before any network or store work.
  if (!googleVerifier_) return failed<AuthUser>(googleNotAllowed());
  const quint64 generation = user_->generation();
  // The continuation runs on the thread pool only when verification succeeds. A verifier failure
  // passes through to the returned future unchanged.
  return googleVerifier_->verify(credential)
      .then(QtFuture::Launch::Async,
            [store = store_, user = user_, generation](const VerifiedIdentity& identity) {
              return asAccountsWork([&] {
                // A verifier that vouches for nobody must not open some account.
                if (identity.subject.isEmpty()) throw invalidCredential();
                // The account is found by provider and subject, not by address, so a known subject
                // reaches its account even when its e-mail has changed.
                const auto known = store->findByIdentity(kGoogleProvider, identity.subject);
                // An address the provider has not verified is not the user's to hold.
                const QString email = identity.emailVerified ? identity.email : QString();
                // An unknown subject creates a provider account on first sign-in. An unverified
                // address is stored empty.
                const AuthUser signedIn =
                    toAuthUser(known ? *known
                                     : store->addProviderAccount(kGoogleProvider, identity.subject,
                                                                 email, identity.displayName));
                if (!user->setIfStill(generation, signedIn)) throw signedOutDuringSignIn();
                return signedIn;
              });
            });
}

QFuture<void> LocalAuthentication::signOut() {
  // Clearing also advances the generation, which makes every sign-in still in flight fail with
  // signedOutDuringSignIn.
  user_->clear();
  return QtFuture::makeReadyFuture();
}

std::optional<AuthUser> LocalAuthentication::currentUser() const { return user_->get(); }

QString LocalAuthentication::currentUserId() const { return user_->uid(); }

}  // namespace corvane::platform::local
