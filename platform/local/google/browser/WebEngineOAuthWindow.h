#pragma once
// The OAuth sign-in window on Qt WebEngine: the provider's consent page in a top-level browser
// window, answered from the browser's navigation to the loopback redirect address.

#include <QPointer>
#include <QString>

#include <vector>

#include "platform/OAuthWindow.h"

namespace corvane::platform::local {

class OAuthBrowserWindow;

class WebEngineOAuthWindow : public OAuthWindow {
 public:
  // providerHost: scheme and host of the identity provider, e.g. "https://accounts.google.com".
  explicit WebEngineOAuthWindow(QString providerHost);
  // Closes the windows still open; their sign-ins answer nothing.
  ~WebEngineOAuthWindow() override;

  WebEngineOAuthWindow(const WebEngineOAuthWindow&) = delete;
  WebEngineOAuthWindow& operator=(const WebEngineOAuthWindow&) = delete;

  // Opens one window per call, with a fresh nonce. Nothing listens on the redirect port: the
  // answer is read from the navigation itself, so a busy port does not matter. Answers nothing
  // at once when there is no widget application or the redirect address is not a valid URL.
  // Call on the UI thread; the future is fulfilled there.
  QFuture<std::optional<OAuthResult>> signIn(const OAuthRequest& request) override;

 private:
  QUrl authorizationUrl(const OAuthRequest& request, const QString& nonce) const;
  void forgetClosedWindows();

  QString providerHost_;
  std::vector<QPointer<OAuthBrowserWindow>> windows_;
};

}  // namespace corvane::platform::local
