#pragma once
// The top-level browser window of one sign-in: shows the consent page and answers once.

#include <QFuture>
#include <QPromise>
#include <QUrl>
#include <QWidget>

#include <optional>

#include "platform/OAuthWindow.h"

namespace corvane::platform::local {

class OAuthBrowserWindow : public QWidget {
  Q_OBJECT

 public:
  // Starts loading authorizationUrl; the window deletes itself once closed.
  OAuthBrowserWindow(const QUrl& authorizationUrl, const QUrl& redirectUri, QString nonce);
  // A window destroyed before answering answers nothing.
  ~OAuthBrowserWindow() override;

  // The tokens of the first main-frame navigation to the redirect origin (with the nonce sent),
  // or nothing when the window is closed first or the redirect carries neither token.
  QFuture<std::optional<OAuthResult>> answer();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void readRedirect(const QUrl& url);
  void finish(std::optional<OAuthResult> result);

  QString nonce_;
  QPromise<std::optional<OAuthResult>> promise_;
  bool finished_ = false;
};

}  // namespace corvane::platform::local
