/*
 * Shows the provider's consent page in an embedded web view and turns the first redirect to
 * redirectUri into a single answer. RedirectCatchingPage reports the redirect, readRedirect takes
 * the tokens from the URL fragment and closes the window. If the user closes the window, or it is
 * destroyed first, the answer is empty instead. finish lets only the first of these reach the
 * promise.
 */
#include "OAuthBrowserWindow.h"

#include <QCloseEvent>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "RedirectCatchingPage.h"

namespace corvane::platform::local {

namespace {

// Wide enough for a provider's consent page without scrolling sideways.
constexpr QSize kWindowSize(560, 720);

std::optional<OAuthResult> tokensOf(const QUrl& redirect, const QString& nonce) {
  // The tokens are read from the fragment, the part after "#", not from the query.
  const QUrlQuery fragment(redirect.fragment(QUrl::FullyEncoded));
  OAuthResult result{fragment.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded),
                     fragment.queryItemValue(QStringLiteral("id_token"), QUrl::FullyDecoded),
                     nonce};
  // Either token alone counts as a result; only when both are empty is the answer nothing. The
  // nonce is passed through unchecked.
  if (result.accessToken.isEmpty() && result.idToken.isEmpty()) return std::nullopt;
  return result;
}

}  // namespace

OAuthBrowserWindow::OAuthBrowserWindow(const QUrl& authorizationUrl, const QUrl& redirectUri,
                                       QString nonce)
    : nonce_(std::move(nonce)) {
  // The promise runs before the page loads, so answer() can be taken at any time.
  promise_.start();
  // Closing the window deletes it, and the destructor's finish then finds the answer already
  // given.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Connexion avec Google"));
  resize(kWindowSize);

  auto* view = new QWebEngineView(this);
  auto* page = new RedirectCatchingPage(redirectUri, view);
  view->setPage(page);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);

  connect(view, &QWebEngineView::titleChanged, this, [this](const QString& title) {
    if (!title.isEmpty()) setWindowTitle(title);
  });
  // Queued: the page is told about the redirect from inside the browser engine, which must not
  // see its window go away under it.
  connect(page, &RedirectCatchingPage::redirectReached, this, &OAuthBrowserWindow::readRedirect,
          Qt::QueuedConnection);
  view->load(authorizationUrl);
}

OAuthBrowserWindow::~OAuthBrowserWindow() { finish(std::nullopt); }

QFuture<std::optional<OAuthResult>> OAuthBrowserWindow::answer() { return promise_.future(); }

// This is also reached through close() in readRedirect. There, finish has already run, so the
// tokens remain the answer.
void OAuthBrowserWindow::closeEvent(QCloseEvent* event) {
  finish(std::nullopt);
  event->accept();
}

void OAuthBrowserWindow::readRedirect(const QUrl& url) {
  finish(tokensOf(url, nonce_));
  // finish comes first, because close() reaches closeEvent, which would otherwise answer nothing.
  close();
}

void OAuthBrowserWindow::finish(std::optional<OAuthResult> result) {
  if (finished_) return;
  // The flag is set before the result is added, so the promise receives exactly one result.
  finished_ = true;
  promise_.addResult(std::move(result));
  promise_.finish();
}

}  // namespace corvane::platform::local
