/*
 * Signs users in through the identity toolkit's REST accounts API and keeps the user and tokens in
 * a Session shared with the reply callbacks. Before use, an ID token with five minutes or less
 * left is renewed through the secure token endpoint. A generation counter, bumped by every sign-in
 * and sign-out, lets a renewal that finishes late be ignored rather than overwrite a newer
 * session. A renewal the server refuses ends the session and emits SessionEvents::ended.
 */
#include "cloud/CloudAuthentication.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <mutex>

#include "accounts/IdentityToolkitError.h"
#include "accounts/SessionEvents.h"
#include "platform/AuthErrors.h"
#include "rest/RestClient.h"

namespace corvane::platform::cloud {

namespace {

// An ID token with less left than this is renewed before it is used.
constexpr qint64 kRenewalMarginSeconds = 5 * 60;

// expiresAt is worked out on receipt as the clock's now plus the lifetime the server gave, in
// seconds.
struct Tokens {
  QString idToken;
  QString refreshToken;
  qint64 expiresAt = 0;  // seconds since the epoch
};

// A missing key or a value that is not a string gives an empty QString.
QString text(const QJsonObject& object, const char* key) {
  return object.value(QLatin1String(key)).toString();
}

// The lifetime may come as a string or as a number; a string that is not a number gives 0, so the
// token counts as expired and is renewed at its next use.
qint64 lifetimeSeconds(const QJsonObject& answer, const char* key) {
  const QJsonValue value = answer.value(QLatin1String(key));
  return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// The token API's answer refuses the refresh token itself (revoked, invalid, its account disabled
// or deleted), rather than asking the client to come back later.
bool refusesRenewal(int status) {
  // 400 refuses, but 429 and any 5xx do not, so a renewal that fails for those reasons leaves the
  // session signed in.
  constexpr int kTooManyRequests = 429;
  return status >= 400 && status < 500 && status != kTooManyRequests;
}

// Network failures of a sign-in are told in the sign-in screens' own words.
AuthError asAuthError(const CloudError& error) {
  // Other errors keep their own code and message.
  if (error.code() == QLatin1String(codes::kUnavailable) ||
      error.code() == QLatin1String(codes::kDeadlineExceeded)) {
    return auth_errors::networkRequestFailed();
  }
  return AuthError(error.code(), error.message());
}

}  // namespace

// The signed-in user and their tokens, shared with the requests in flight.
class Session {
 public:
  explicit Session(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

  // Bumping the generation makes renewed() drop tokens from any renewal begun for the previous
  // session.
  void start(const AuthUser& user, const Tokens& tokens) {
    const std::lock_guard lock(mutex_);
    user_ = user;
    tokens_ = tokens;
    ++generation_;
  }

  void end() {
    const std::lock_guard lock(mutex_);
    user_.reset();
    tokens_ = {};
    ++generation_;
  }

  std::optional<AuthUser> user() const {
    const std::lock_guard lock(mutex_);
    return user_;
  }

  // Called with the mutex already held by usableIdToken, so it must not take that non-recursive
  // mutex itself.
  qint64 now() const { return clock_->now().seconds; }

  // The ID token when it is good for a while yet; otherwise nothing, and the refresh token and
  // the session's generation to renew it with.
  std::optional<QString> usableIdToken(QString& refreshToken, quint64& generation) const {
    const std::lock_guard lock(mutex_);
    // Nobody signed in gives an empty token at once, with no renewal.
    if (!user_) return QString();
    // With 301 seconds left the token is returned; with 300 or less the caller is given what it
    // needs to renew.
    if (tokens_.expiresAt - now() > kRenewalMarginSeconds) return tokens_.idToken;
    refreshToken = tokens_.refreshToken;
    generation = generation_;
    return std::nullopt;
  }

  // The refresh token and the session's generation to renew the ID token with; false when
  // nobody is signed in.
  bool renewal(QString& refreshToken, quint64& generation) const {
    const std::lock_guard lock(mutex_);
    refreshToken = tokens_.refreshToken;
    generation = generation_;
    return user_.has_value();
  }

  // Keeps renewed tokens only for the session they were asked for.
  void renewed(quint64 generation, const Tokens& tokens) {
    const std::lock_guard lock(mutex_);
    if (generation == generation_) tokens_ = tokens;
  }

  quint64 generation() const {
    const std::lock_guard lock(mutex_);
    return generation_;
  }

  // Ends the session whose renewal was refused, unless another has started since; true when it
  // did.
  bool endRefused(quint64 generation) {
    const std::lock_guard lock(mutex_);
    // A user who signed out or signed in again since the renewal began is left alone.
    if (generation != generation_ || !user_) return false;
    user_.reset();
    tokens_ = {};
    ++generation_;
    return true;
  }

 private:
  std::shared_ptr<Clock> clock_;
  mutable std::mutex mutex_;
  std::optional<AuthUser> user_;
  Tokens tokens_;
  quint64 generation_ = 0;
};

// The session is held by shared_ptr so that each reply callback holds a copy of it.
CloudAuthentication::CloudAuthentication(const CloudProject& project, std::shared_ptr<Clock> clock)
    : apiKey_(project.options.apiKey),
      endpoints_(project.endpoints),
      session_(std::make_shared<Session>(std::move(clock))),
      events_(std::make_unique<SessionEvents>()),
      rest_(std::make_unique<RestClient>()) {}

CloudAuthentication::~CloudAuthentication() = default;

// The method goes after "accounts:", as in /v1/accounts:signUp, and the API key is sent as the key
// query item.
QUrl CloudAuthentication::accountsUrl(const QString& method) const {
  QUrl url(endpoints_.identityToolkit + QStringLiteral("/v1/accounts:") + method);
  url.setQuery(QUrlQuery{{QStringLiteral("key"), apiKey_}});
  return url;
}

QFuture<AuthUser> CloudAuthentication::startSession(const QString& method, const QJsonObject& body,
                                                    bool retryable) {
  // The last field is the retryable flag each caller chooses.
  RestRequest request{"POST", accountsUrl(method),
                      QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json",
                      retryable};
  // With Launch::Sync the continuation runs in whichever thread completes the reply; Session's
  // mutex is what makes that sound.
  return rest_->send(request)
      .then(QtFuture::Launch::Sync,
            [session = session_](const RestReply& reply) {
              if (!reply.ok()) throw identityToolkitError(reply);
              const QJsonObject answer = reply.object();
              // A reply with an ok status can still carry an errorMessage, which is treated as a
              // failure.
              if (answer.contains(QLatin1String("errorMessage"))) {
                throw identityToolkitError(text(answer, "errorMessage"));
              }
              const AuthUser user{text(answer, "localId"), text(answer, "email"),
                                  text(answer, "displayName")};
              // The session starts before the returned future resolves, so currentUser() already
              // gives this user in the caller's continuation.
              session->start(user, Tokens{text(answer, "idToken"), text(answer, "refreshToken"),
                                          session->now() + lifetimeSeconds(answer, "expiresIn")});
              return user;
            })
      .onFailed([](const CloudError& error) -> AuthUser { throw asAuthError(error); });
}

QFuture<AuthUser> CloudAuthentication::signInWithEmailAndPassword(const QString& email,
                                                                  const QString& password) {
  return startSession(QStringLiteral("signInWithPassword"),
                      QJsonObject{{QLatin1String("email"), email},
                                  {QLatin1String("password"), password},
                                  {QLatin1String("returnSecureToken"), true}},
                      true);
}

QFuture<AuthUser> CloudAuthentication::createUserWithEmailAndPassword(const QString& email,
                                                                      const QString& password) {
  // Sent once: an account made by a first request that lost its answer would make a second
  // one fail with "e-mail already in use".
  return startSession(QStringLiteral("signUp"),
                      QJsonObject{{QLatin1String("email"), email},
                                  {QLatin1String("password"), password},
                                  {QLatin1String("returnSecureToken"), true}},
                      false);
}

QFuture<AuthUser> CloudAuthentication::signInWithGoogleCredential(
    const GoogleCredential& credential) {
  // Only the non-empty parts of the credential go into the form-encoded postBody string.
  QUrlQuery postBody;
  postBody.addQueryItem(QStringLiteral("providerId"), QStringLiteral("google.com"));
  if (!credential.idToken.isEmpty()) {
    postBody.addQueryItem(QStringLiteral("id_token"), credential.idToken);
  }
  if (!credential.accessToken.isEmpty()) {
    postBody.addQueryItem(QStringLiteral("access_token"), credential.accessToken);
  }
  if (!credential.nonce.isEmpty()) postBody.addQueryItem(QStringLiteral("nonce"), credential.nonce);
  return startSession(
      QStringLiteral("signInWithIdp"),
      QJsonObject{{QLatin1String("postBody"), postBody.toString(QUrl::FullyEncoded)},
                  {QLatin1String("requestUri"), QLatin1String("http://localhost")},
                  {QLatin1String("returnIdpCredential"), true},
                  {QLatin1String("returnSecureToken"), true}},
      true);
}

// The sign-out is only local: no request is sent and SessionEvents::ended is not emitted, but the
// bumped generation makes any renewal still in flight drop its tokens.
QFuture<void> CloudAuthentication::signOut() {
  session_->end();
  return QtFuture::makeReadyFuture();
}

std::optional<AuthUser> CloudAuthentication::currentUser() const { return session_->user(); }

void CloudAuthentication::onSessionEnded(QObject* context, std::function<void()> onEnded) {
  // Qt calls onEnded in the thread of context and disconnects it when context is destroyed.
  QObject::connect(events_.get(), &SessionEvents::ended, context, std::move(onEnded));
}

QFuture<QString> CloudAuthentication::freshIdToken() {
  QString refreshToken;
  quint64 generation = 0;
  // An empty token is also returned at once when nobody is signed in.
  if (auto token = session_->usableIdToken(refreshToken, generation)) {
    return QtFuture::makeReadyFuture(*token);
  }
  return renew(refreshToken, generation);
}

QFuture<QString> CloudAuthentication::renewedIdToken() {
  QString refreshToken;
  quint64 generation = 0;
  // Nobody signed in gives an empty token; otherwise the token is renewed even if it has not
  // expired.
  if (!session_->renewal(refreshToken, generation)) return QtFuture::makeReadyFuture(QString());
  return renew(refreshToken, generation);
}

quint64 CloudAuthentication::sessionGeneration() const { return session_->generation(); }

QString CloudAuthentication::signedInUserId() const {
  const std::optional<AuthUser> user = session_->user();
  // An empty id when nobody is signed in.
  return user ? user->uid : QString();
}

// Posts a form-encoded refresh_token grant to the secure token endpoint. The generation recorded
// before the request decides whether the result may touch the session.
QFuture<QString> CloudAuthentication::renew(const QString& refreshToken, quint64 generation) {
  QUrlQuery form;
  form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
  form.addQueryItem(QStringLiteral("refresh_token"), refreshToken);
  QUrl url(endpoints_.secureToken + QStringLiteral("/v1/token"));
  url.setQuery(QUrlQuery{{QStringLiteral("key"), apiKey_}});
  RestRequest request{"POST", url, form.toString(QUrl::FullyEncoded).toUtf8(),
                      "application/x-www-form-urlencoded"};
  return rest_->send(request).then(
      QtFuture::Launch::Sync,
      [session = session_, events = events_.get(), generation](const RestReply& reply) {
        if (!reply.ok()) {
          const AuthError error = identityToolkitError(reply);
          // The session ends only when the server refused the refresh token and no sign-in or
          // sign-out has happened since. The signal is emitted after endRefused has released the
          // mutex, and the error is thrown either way.
          if (refusesRenewal(reply.status) && session->endRefused(generation)) emit events->ended();
          throw error;
        }
        const QJsonObject answer = reply.object();
        // The token endpoint's answer uses snake_case keys, unlike the camelCase of the sign-in
        // answers.
        const Tokens tokens{text(answer, "id_token"), text(answer, "refresh_token"),
                            session->now() + lifetimeSeconds(answer, "expires_in")};
        // The new ID token is returned even when a newer session means the session did not keep
        // it.
        session->renewed(generation, tokens);
        return tokens.idToken;
      });
}

}  // namespace corvane::platform::cloud
