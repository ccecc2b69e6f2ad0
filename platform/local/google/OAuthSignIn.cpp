/*
 * Runs one browser sign-in on the UI thread as a chain of steps. start() checks the redirect,
 * draws the secrets, opens the loopback listener and the consent page, then arms the deadline. The
 * listener's first request goes to takeRedirect, which checks its path and state; exchange() then
 * posts the code, and takeTokens() reads the reply. Every path ends in succeed, fail or cancel,
 * and answered_ makes the first of these the only answer. Each of them goes through end(), which
 * stops the timer, drops a pending exchange and destroys the listener, and destroying the listener
 * frees the port.
 */
#include "OAuthSignIn.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QUrlQuery>

#include <utility>
#include <vector>

#include "LoopbackRedirectListener.h"
#include "OAuthErrors.h"
#include "platform/AuthErrors.h"

namespace corvane::platform::local {

namespace {

// The code is exchanged while the browser waits for its page; a silent endpoint must not hang it.
constexpr int kExchangeTimeoutMs = 30000;

using Fields = std::vector<std::pair<QString, QString>>;

// Every value percent-encoded whole: QUrlQuery would leave a "+", which servers read as a blank.
QByteArray formEncoded(const Fields& fields) {
  // Fields keep their order. For example, {"scope", "openid email"} becomes
  // "scope=openid%20email".
  QByteArrayList pairs;
  for (const auto& [key, value] : fields)
    pairs << QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
  return pairs.join('&');
}

bool isLoopbackRedirect(const QUrl& url) {
  const QString host = url.host().toLower();
  return url.isValid() && url.scheme() == QLatin1String("http") && url.port() > 0 &&
         (host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1"));
}

// A missing key gives an empty string, and callers treat empty as absent.
QString value(const QUrlQuery& query, const char* key) {
  return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

}  // namespace

OAuthSignIn::OAuthSignIn(OAuthRequest request, Endpoints endpoints, QNetworkAccessManager* network,
                         std::chrono::milliseconds waitLimit)
    : request_(std::move(request)),
      endpoints_(std::move(endpoints)),
      network_(network),
      waitLimit_(waitLimit) {
  // The promise is started here, so a fail() inside start() reports into a running promise.
  promise_.start();
  deadline_.setSingleShot(true);
  // This timer is armed only once the browser has opened, so it bounds the wait for the user and
  // nothing earlier.
  connect(&deadline_, &QTimer::timeout, this, [this] { fail(oauth_errors::timedOut()); });
}

OAuthSignIn::~OAuthSignIn() { cancel(); }

QFuture<std::optional<OAuthResult>> OAuthSignIn::start() {
  // The future is taken before the checks, so each early failure below, which finishes the
  // promise, still reaches the caller through it.
  QFuture<std::optional<OAuthResult>> answer = promise_.future();
  // Strict parsing turns a malformed address into an invalid URL, which isLoopbackRedirect
  // rejects.
  const QUrl redirect(request_.redirectUri, QUrl::StrictMode);
  if (!isLoopbackRedirect(redirect)) {
    fail(oauth_errors::invalidRedirect());
    return answer;
  }
  secrets_ = OAuthSecrets::make();
  if (!secrets_) {
    fail(oauth_errors::noRandomness());
    return answer;
  }
  listener_ = std::make_unique<LoopbackRedirectListener>();
  // The cast is made only after isLoopbackRedirect has required a positive port.
  if (!listener_->listen(static_cast<quint16>(redirect.port()))) {
    fail(oauth_errors::portBusy(redirect.port()));
    return answer;
  }
  connect(listener_.get(), &LoopbackRedirectListener::requestReceived, this,
          &OAuthSignIn::takeRedirect);
  // The consent page can only be built here, because it needs secrets_. A failure at this point
  // also tears down the listener through end().
  if (!QDesktopServices::openUrl(consentPage())) {
    fail(oauth_errors::browserNotOpened());
    return answer;
  }
  deadline_.start(waitLimit_);
  return answer;
}

void OAuthSignIn::cancel() {
  // Cancelling after an answer does nothing. Before one, the answer is an empty optional rather
  // than an exception.
  if (answered_) return;
  promise_.addResult(std::optional<OAuthResult>());
  end();
}

QString OAuthSignIn::redirectPath() const {
  const QString path = QUrl(request_.redirectUri).path();
  return path.isEmpty() ? QStringLiteral("/") : path;
}

QUrl OAuthSignIn::consentPage() const {
  QUrl page = endpoints_.authorization;
  // The raw nonce stays here for the result, and only its hash is sent. State and challenge are
  // already URL-safe, and formEncoded encodes them all the same.
  page.setQuery(
      QString::fromLatin1(formEncoded({{"client_id", request_.clientId},
                                       {"redirect_uri", request_.redirectUri},
                                       {"response_type", "code"},
                                       {"scope", request_.scope},
                                       {"code_challenge", secrets_->codeChallenge()},
                                       {"code_challenge_method", "S256"},
                                       {"state", secrets_->state},
                                       {"nonce", OAuthSecrets::hashedNonce(secrets_->nonce)}})));
  return page;
}

void OAuthSignIn::takeRedirect(const QUrl& target) {
  // The deadline covers only the wait for the browser; from here on, the exchange has its own
  // transfer timeout.
  deadline_.stop();
  // A request for another address or without this sign-in's state was not sent for it (another
  // sign-in's tab, a page forging one): nothing it carries is taken.
  const QUrlQuery query(target.query(QUrl::FullyEncoded));
  // An invalid target is how the listener reports a request that was not a GET, and it fails the
  // same way as a foreign state. These checks come before the error is read, so a forged request
  // cannot put a provider error on the page.
  if (!target.isValid() || target.path() != redirectPath() ||
      value(query, "state") != secrets_->state)
    return fail(oauth_errors::stateMismatch());
  // An error wins over any code sent with it.
  if (const QString error = value(query, "error"); !error.isEmpty())
    return fail(oauth_errors::refusedByProvider(error));
  const QString code = value(query, "code");
  if (code.isEmpty()) return fail(oauth_errors::missingCode());
  exchange(code);
}

void OAuthSignIn::exchange(const QString& code) {
  QNetworkRequest post(endpoints_.token);
  post.setHeader(QNetworkRequest::ContentTypeHeader,
                 QByteArrayLiteral("application/x-www-form-urlencoded"));
  // When the timeout expires, the reply finishes with no HTTP status, and takeTokens reports a
  // network failure.
  post.setTransferTimeout(kExchangeTimeoutMs);
  Fields form{{"grant_type", "authorization_code"},
              {"code", code},
              {"code_verifier", secrets_->codeVerifier},
              {"client_id", request_.clientId},
              {"redirect_uri", request_.redirectUri}};
  // A client secret is sent only when one is configured; PKCE alone is used otherwise.
  if (!request_.clientSecret.isEmpty()) form.emplace_back("client_secret", request_.clientSecret);
  // exchange_ lets end() abort the request; the raw reply is captured for the lambda.
  exchange_ = network_->post(post, formEncoded(form));
  QNetworkReply* reply = exchange_;
  connect(reply, &QNetworkReply::finished, this, [this, reply] { takeTokens(reply); });
}

void OAuthSignIn::takeTokens(QNetworkReply* reply) {
  // The deletion is deferred, so the reads below are still valid.
  reply->deleteLater();
  const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Status 0 means no HTTP response came, for example on a timeout or a network error.
  if (status == 0) return fail(auth_errors::networkRequestFailed());
  // Any status other than 200 is a refusal. A body with no error field gives an empty name, which
  // is shown as "sans détail".
  if (status != 200) return fail(oauth_errors::exchangeRefused(answer.value("error").toString()));
  // The raw nonce travels with the tokens so that the caller can check it against the nonce hash
  // the ID token carries.
  const OAuthResult tokens{answer.value("access_token").toString(),
                           answer.value("id_token").toString(), secrets_->nonce};
  // An empty access token is accepted; only the ID token is required.
  if (tokens.idToken.isEmpty()) return fail(oauth_errors::missingIdToken());
  succeed(tokens);
}

void OAuthSignIn::succeed(const OAuthResult& result) {
  if (answered_) return;
  // listener_ is null when start() failed before listening.
  if (listener_) listener_->answer(true, QStringLiteral("Connexion réussie."));
  promise_.addResult(std::optional<OAuthResult>(result));
  end();
}

void OAuthSignIn::fail(const AuthError& error) {
  if (answered_) return;
  if (listener_)
    listener_->answer(false, QStringLiteral("Échec de la connexion : ") + error.message());
  promise_.setException(error);
  end();
}

void OAuthSignIn::end() {
  // answered_ is set before the teardown, so any later succeed, fail or cancel is ignored.
  answered_ = true;
  promise_.finish();
  deadline_.stop();
  if (exchange_) {
    // The reply is disconnected before abort(), because abort() makes it emit finished, which
    // would otherwise reach takeTokens again.
    exchange_->disconnect(this);
    exchange_->abort();
    exchange_->deleteLater();
  }
  // Destroying the listener closes its server, and the connection already answered finishes
  // sending its page.
  listener_.reset();
}

}  // namespace corvane::platform::local
