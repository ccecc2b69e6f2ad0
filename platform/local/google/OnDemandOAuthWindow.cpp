#include "local/OnDemandOAuthWindow.h"

#include <QLibrary>

#include <cstdio>

#include "local/BrowserLibrary.h"

namespace corvane::platform::local {

OnDemandOAuthWindow::OnDemandOAuthWindow(QString libraryPath, QString providerHost)
    : libraryPath_(std::move(libraryPath)), providerHost_(std::move(providerHost)) {}

// The window's code lives in the library, which is never unloaded (QLibrary keeps it mapped
// unless asked), so its destructor is still there when the program lets go of it.
OnDemandOAuthWindow::~OnDemandOAuthWindow() = default;

QFuture<std::optional<OAuthResult>> OnDemandOAuthWindow::signIn(const OAuthRequest& request) {
  if (OAuthWindow* window = loadedWindow()) return window->signIn(request);
  return QtFuture::makeReadyFuture(std::optional<OAuthResult>());
}

OAuthWindow* OnDemandOAuthWindow::loadedWindow() {
  if (window_) return window_.get();
  QLibrary library(libraryPath_);
  const auto make = reinterpret_cast<MakeOAuthWindow>(library.resolve(kMakeOAuthWindowSymbol));
  if (!make) {
    std::fprintf(stderr, "corvane: the sign-in window cannot load: %s\n",
                 qPrintable(library.errorString()));
    std::fflush(stderr);
    return nullptr;
  }
  window_.reset(make(providerHost_));
  return window_.get();
}

}  // namespace corvane::platform::local
