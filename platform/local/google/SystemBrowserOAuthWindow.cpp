/*
 * Serves sign-ins through the system browser, one OAuthSignIn at a time. The network manager they
 * use is made once and handed to each sign-in.
 */
#include "local/SystemBrowserOAuthWindow.h"

#include <QNetworkAccessManager>

#include "OAuthSignIn.h"

namespace corvane::platform::local {

namespace {

constexpr const char* kAuthorizationPath = "/o/oauth2/v2/auth";

QUrl authorizationEndpoint(QString providerHost) {
  while (providerHost.endsWith(QLatin1Char('/'))) providerHost.chop(1);
  return QUrl(providerHost + QLatin1String(kAuthorizationPath));
}

}  // namespace

SystemBrowserOAuthWindow::SystemBrowserOAuthWindow(QString providerHost, QUrl tokenUrl,
                                                   std::chrono::milliseconds waitLimit)
    : authorizationUrl_(authorizationEndpoint(std::move(providerHost))),
      tokenUrl_(std::move(tokenUrl)),
      waitLimit_(waitLimit) {}

SystemBrowserOAuthWindow::~SystemBrowserOAuthWindow() = default;

QFuture<std::optional<OAuthResult>> SystemBrowserOAuthWindow::signIn(const OAuthRequest& request) {
  // The sign-in before it, if still waiting, answers nothing and frees the port first.
  signIn_.reset();
  // The manager is made at the first sign-in and kept for later ones; each sign-in holds only a
  // raw pointer to it.
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
  signIn_ = std::make_unique<OAuthSignIn>(
      request, OAuthSignIn::Endpoints{authorizationUrl_, tokenUrl_}, network_.get(), waitLimit_);
  // Failures during start are not thrown; they come back as an exception in the returned future.
  return signIn_->start();
}

void SystemBrowserOAuthWindow::cancel() {
  if (signIn_) signIn_->cancel();
}

}  // namespace corvane::platform::local
