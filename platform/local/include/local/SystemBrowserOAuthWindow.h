#pragma once
// The Google sign-in window as native applications are to do it (RFC 8252 with PKCE): the
// consent page opens in the user's default browser, which comes back to a one-shot listener of
// ours on the loopback address; the code it brings is exchanged for the tokens. The provider
// refuses its sign-in inside embedded web views, and the password page never enters our window.

#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

#include "platform/OAuthWindow.h"

class QNetworkAccessManager;

namespace corvane::platform::local {

class OAuthSignIn;

class SystemBrowserOAuthWindow : public OAuthWindow {
 public:
  static constexpr std::chrono::minutes kWaitLimit{5};

  // providerHost: scheme and host of the identity provider, e.g. "https://accounts.google.com";
  // tokenUrl: its token endpoint. A sign-in whose browser brings nothing back within waitLimit
  // fails.
  SystemBrowserOAuthWindow(QString providerHost, QUrl tokenUrl,
                           std::chrono::milliseconds waitLimit = kWaitLimit);
  // A sign-in still waiting answers nothing.
  ~SystemBrowserOAuthWindow() override;

  SystemBrowserOAuthWindow(const SystemBrowserOAuthWindow&) = delete;
  SystemBrowserOAuthWindow& operator=(const SystemBrowserOAuthWindow&) = delete;

  QFuture<std::optional<OAuthResult>> signIn(const OAuthRequest& request) override;
  void cancel() override;

 private:
  QUrl authorizationUrl_;
  QUrl tokenUrl_;
  std::chrono::milliseconds waitLimit_;
  // Made at the first sign-in: start-up pays nothing for the network stack.
  std::unique_ptr<QNetworkAccessManager> network_;
  std::unique_ptr<OAuthSignIn> signIn_;
};

}  // namespace corvane::platform::local
