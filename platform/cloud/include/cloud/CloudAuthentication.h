#pragma once
// Accounts of the cloud project over the Identity Toolkit API, with the session's tokens.
//
// - Sign-up, password sign-in and Google sign-in (the OAuth window's ID and access tokens)
//   start a session; sign-out ends it. The service's error names become the codes and French
//   sentences of auth_errors, the same as the embedded backend's.
// - The ID token, the refresh token and their expiry live in this object's memory only and are
//   never written anywhere nor printed; freshIdToken() renews the ID token through the token
//   API when less than five minutes of it are left.
// - A renewal that the service refuses (the refresh token revoked or invalid, the account
//   disabled or deleted) ends the session as a sign-out would, and tells onSessionEnded()'s
//   receivers; a renewal that gets no answer keeps it.
// currentUser() and freshIdToken() are safe to call from any thread.

#include <memory>

#include "cloud/CloudEndpoints.h"
#include "cloud/IdTokenSource.h"
#include "platform/Authentication.h"
#include "platform/Clock.h"

namespace corvane::platform::cloud {

class RestClient;
class Session;
class SessionEvents;

class CloudAuthentication : public Authentication, public IdTokenSource {
 public:
  explicit CloudAuthentication(const CloudProject& project,
                               std::shared_ptr<Clock> clock = systemClock());
  ~CloudAuthentication() override;

  QFuture<AuthUser> signInWithEmailAndPassword(const QString& email,
                                               const QString& password) override;
  QFuture<AuthUser> createUserWithEmailAndPassword(const QString& email,
                                                   const QString& password) override;
  QFuture<AuthUser> signInWithGoogleCredential(const GoogleCredential& credential) override;
  QFuture<void> signOut() override;
  std::optional<AuthUser> currentUser() const override;
  void onSessionEnded(QObject* context, std::function<void()> onEnded) override;

  QFuture<QString> freshIdToken() override;
  QFuture<QString> renewedIdToken() override;
  quint64 sessionGeneration() const override;
  QString signedInUserId() const override;

 private:
  QFuture<AuthUser> startSession(const QString& method, const QJsonObject& body, bool retryable);
  QFuture<QString> renew(const QString& refreshToken, quint64 generation);
  QUrl accountsUrl(const QString& method) const;

  QString apiKey_;
  CloudEndpoints endpoints_;
  std::shared_ptr<Session> session_;
  // Before rest_: the requests' continuations, which run on rest_'s thread, tell it.
  std::unique_ptr<SessionEvents> events_;
  std::unique_ptr<RestClient> rest_;
};

}  // namespace corvane::platform::cloud
