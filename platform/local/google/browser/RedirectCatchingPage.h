#pragma once
// A browser page that reports the main frame reaching the redirect address instead of loading it.

#include <QUrl>
#include <QWebEnginePage>

namespace corvane::platform::local {

class RedirectCatchingPage : public QWebEnginePage {
  Q_OBJECT

 public:
  RedirectCatchingPage(QUrl redirectUri, QObject* parent);

 signals:
  // The main frame is sent to the redirect address's exact origin (scheme, host and port).
  void redirectReached(const QUrl& url);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  bool isRedirect(const QUrl& url) const;

  QUrl redirectUri_;
};

}  // namespace corvane::platform::local
