#include "RedirectCatchingPage.h"

namespace corvane::platform::local {

namespace {

int effectivePort(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  const int defaultPort = scheme == QLatin1String("https")  ? 443
                          : scheme == QLatin1String("http") ? 80
                                                            : -1;
  return url.port(defaultPort);
}

bool haveSameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         effectivePort(a) == effectivePort(b);
}

}  // namespace

RedirectCatchingPage::RedirectCatchingPage(QUrl redirectUri, QObject* parent)
    : QWebEnginePage(parent), redirectUri_(std::move(redirectUri)) {
  // A navigation within the same document (a fragment change) asks no permission; it shows here.
  connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
    if (isRedirect(url)) emit redirectReached(url);
  });
}

bool RedirectCatchingPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                                   bool isMainFrame) {
  // The redirect is read, never loaded: whatever listens on that port gets nothing, and a
  // busy port cannot stop the sign-in.
  if (isMainFrame && isRedirect(url)) {
    emit redirectReached(url);
    return false;
  }
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

bool RedirectCatchingPage::isRedirect(const QUrl& url) const {
  return url.isValid() && haveSameOrigin(url, redirectUri_);
}

}  // namespace corvane::platform::local
