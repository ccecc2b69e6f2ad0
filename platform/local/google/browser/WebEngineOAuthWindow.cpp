/*
 * Builds the identity provider's authorization address for each sign-in and opens one
 * OAuthBrowserWindow per call, returning that window's answer future. The windows own themselves;
 * this object keeps only guarded pointers to them, so it can close the ones still open when it is
 * destroyed and drop the ones already gone. signIn checks, in order, for a widget application, a
 * usable redirect address and a fresh nonce, and answers nothing at once when any is missing.
 */
#include "WebEngineOAuthWindow.h"

#include <QApplication>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <utility>

#include "OAuthBrowserWindow.h"
#include "OAuthNonce.h"

namespace corvane::platform::local {

namespace {

constexpr const char* kAuthorizationPath = "/o/oauth2/v2/auth";

QFuture<std::optional<OAuthResult>> noAnswer() {
  return QtFuture::makeReadyFuture(std::optional<OAuthResult>());
}

// The browser page matches the redirect by scheme, host and port, so an address without a host or
// with another scheme could never be caught.
bool isUsableRedirect(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Every value is percent-encoded whole; QUrlQuery would leave a "+" that servers read as a blank.
QString encodedQuery(const std::vector<std::pair<QString, QString>>& items) {
  QStringList pairs;
  for (const auto& [key, value] : items)
    pairs << QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' +
                                 QUrl::toPercentEncoding(value));
  return pairs.join(QLatin1Char('&'));
}

}  // namespace

WebEngineOAuthWindow::WebEngineOAuthWindow(QString providerHost)
    : providerHost_(std::move(providerHost)) {
  while (providerHost_.endsWith(QLatin1Char('/'))) providerHost_.chop(1);
}

WebEngineOAuthWindow::~WebEngineOAuthWindow() {
  // A window that closed has deleted itself and its pointer reads null here; deleting null does
  // nothing.
  for (const QPointer<OAuthBrowserWindow>& window : windows_) delete window.data();
}

QFuture<std::optional<OAuthResult>> WebEngineOAuthWindow::signIn(const OAuthRequest& request) {
  // The browser window is a QWidget, so a GUI or core application alone cannot show it.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return noAnswer();
  const QUrl redirect(request.redirectUri, QUrl::StrictMode);
  if (!isUsableRedirect(redirect)) return noAnswer();
  const QString nonce = makeOAuthNonce();
  if (nonce.isEmpty()) return noAnswer();

  auto* window = new OAuthBrowserWindow(authorizationUrl(request, nonce), redirect, nonce);
  // Pruning before each addition keeps the list from growing with every finished sign-in.
  forgetClosedWindows();
  windows_.emplace_back(window);
  window->show();
  window->raise();
  window->activateWindow();
  return window->answer();
}

QUrl WebEngineOAuthWindow::authorizationUrl(const OAuthRequest& request,
                                            const QString& nonce) const {
  std::vector<std::pair<QString, QString>> items{{"client_id", request.clientId},
                                                 {"scope", request.scope}};
  // Extra parameters cannot replace or repeat the ones this code sets; those are appended after
  // them.
  static const QStringList kOwnKeys{"client_id", "scope", "response_type", "redirect_uri", "nonce"};
  for (auto it = request.extraQuery.cbegin(); it != request.extraQuery.cend(); ++it)
    if (!kOwnKeys.contains(it.key())) items.emplace_back(it.key(), it.value());
  items.emplace_back("response_type", request.responseType);
  items.emplace_back("redirect_uri", request.redirectUri);
  items.emplace_back("nonce", nonce);

  QUrl url(providerHost_ + QLatin1String(kAuthorizationPath));
  url.setQuery(encodedQuery(items));
  return url;
}

void WebEngineOAuthWindow::forgetClosedWindows() {
  std::erase_if(windows_,
                [](const QPointer<OAuthBrowserWindow>& window) { return window.isNull(); });
}

}  // namespace corvane::platform::local
