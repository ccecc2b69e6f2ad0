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

AuthUser toAuthUser(const StoredAccount& account) {
  return {account.uid, account.email, account.displayName};
}

// Spends the same time whether or not the account exists.
bool passwordMatches(const std::optional<StoredAccount>& account, const QString& password) {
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
    : throttle_(std::make_shared<SignInThrottle>()),
      user_(std::make_shared<SignedInUser>()),
      googleVerifier_(std::move(googleVerifier)) {
  PasswordHasher::initialise();
  store_ = std::make_shared<AccountStore>(databaseFile);
}

LocalAuthentication::~LocalAuthentication() = default;

QFuture<AuthUser> LocalAuthentication::signInWithEmailAndPassword(const QString& email,
                                                                  const QString& password) {
  if (!isWellFormedEmail(email)) return failed<AuthUser>(invalidEmail());
  if (password.isEmpty()) return failed<AuthUser>(missingPassword());
  return QtConcurrent::run([store = store_, throttle = throttle_, user = user_, email, password] {
    const QString key = emailKey(email);
    if (throttle->isBlocked(key)) throw tooManyRequests();
    const auto account = store->findPasswordAccount(key);
    if (!passwordMatches(account, password)) {
      throttle->recordFailure(key);
      throw invalidCredential();
    }
    throttle->forget(key);
    const AuthUser signedIn = toAuthUser(*account);
    user->set(signedIn);
    return signedIn;
  });
}

QFuture<AuthUser> LocalAuthentication::createUserWithEmailAndPassword(const QString& email,
                                                                      const QString& password) {
  if (!isWellFormedEmail(email)) return failed<AuthUser>(invalidEmail());
  if (password.size() < kMinPasswordLength) return failed<AuthUser>(weakPassword());
  return QtConcurrent::run([store = store_, user = user_, email, password] {
    const AuthUser created =
        toAuthUser(store->addPasswordAccount(email, PasswordHasher::hash(password)));
    user->set(created);
    return created;
  });
}

QFuture<AuthUser> LocalAuthentication::signInWithGoogleCredential(
    const GoogleCredential& credential) {
  if (!googleVerifier_) return failed<AuthUser>(googleNotAllowed());
  return googleVerifier_->verify(credential)
      .then(QtFuture::Launch::Async, [store = store_,
                                      user = user_](const VerifiedIdentity& identity) {
        // A verifier that vouches for nobody must not open some account.
        if (identity.subject.isEmpty()) throw invalidCredential();
        const auto known = store->findByIdentity(kGoogleProvider, identity.subject);
        const AuthUser signedIn =
            toAuthUser(known ? *known
                             : store->addProviderAccount(kGoogleProvider, identity.subject,
                                                         identity.email, identity.displayName));
        user->set(signedIn);
        return signedIn;
      });
}

QFuture<void> LocalAuthentication::signOut() {
  user_->clear();
  return QtFuture::makeReadyFuture();
}

std::optional<AuthUser> LocalAuthentication::currentUser() const { return user_->get(); }

QString LocalAuthentication::currentUserId() const { return user_->uid(); }

}  // namespace corvane::platform::local
