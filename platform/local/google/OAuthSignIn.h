#pragma once
// One Google sign-in in the user's browser, from the consent page to the tokens (RFC 8252, the
// authorization code flow with PKCE): it opens the page, waits for the loopback redirect of its
// own state, exchanges the code with its verifier, and answers once. UI thread only.

#include <QFuture>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

#include "OAuthSecrets.h"
#include "platform/Authentication.h"
#include "platform/OAuthWindow.h"

class QNetworkReply;

namespace corvane::platform::local {

class LoopbackRedirectListener;

class OAuthSignIn : public QObject {
  Q_OBJECT

 public:
  struct Endpoints {
    QUrl authorization;
    QUrl token;
  };

  OAuthSignIn(OAuthRequest request, Endpoints endpoints, QNetworkAccessManager* network,
              std::chrono::milliseconds waitLimit);
  // A sign-in not yet answered answers nothing, and frees its port.
  ~OAuthSignIn() override;

  // Call once. Fails at once when the redirect is not a loopback address, its port is taken or
  // the browser cannot be opened.
  QFuture<std::optional<OAuthResult>> start();
  // Ends the wait: the answer is nothing, the port is free again.
  void cancel();

 private:
  QUrl consentPage() const;
  QString redirectPath() const;
  void takeRedirect(const QUrl& target);
  void exchange(const QString& code);
  void takeTokens(QNetworkReply* reply);
  void succeed(const OAuthResult& result);
  void fail(const AuthError& error);
  void end();

  OAuthRequest request_;
  Endpoints endpoints_;
  QNetworkAccessManager* network_;
  std::chrono::milliseconds waitLimit_;
  std::optional<OAuthSecrets> secrets_;
  std::unique_ptr<LoopbackRedirectListener> listener_;
  QPointer<QNetworkReply> exchange_;
  QTimer deadline_;
  QPromise<std::optional<OAuthResult>> promise_;
  bool answered_ = false;
};

}  // namespace corvane::platform::local
