#pragma once
// The Google sign-in window, loaded from the browser library the first time a sign-in asks for
// it. Start-up costs nothing of the web engine; a library that cannot load answers nothing.

#include <QString>

#include <memory>

#include "platform/OAuthWindow.h"

namespace corvane::platform::local {

class OnDemandOAuthWindow : public OAuthWindow {
 public:
  // libraryPath: the browser library file; providerHost: as for the window it makes.
  OnDemandOAuthWindow(QString libraryPath, QString providerHost);
  ~OnDemandOAuthWindow() override;

  OnDemandOAuthWindow(const OnDemandOAuthWindow&) = delete;
  OnDemandOAuthWindow& operator=(const OnDemandOAuthWindow&) = delete;

  // Loads the library on the first call (writing the reason on standard error when it cannot),
  // then behaves as its window. Call on the UI thread.
  QFuture<std::optional<OAuthResult>> signIn(const OAuthRequest& request) override;

 private:
  OAuthWindow* loadedWindow();

  QString libraryPath_;
  QString providerHost_;
  std::unique_ptr<OAuthWindow> window_;
};

}  // namespace corvane::platform::local
