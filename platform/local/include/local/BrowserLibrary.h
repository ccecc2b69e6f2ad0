#pragma once
// The browser library (data/oauth_window.so): the Google sign-in window and the web engine it
// runs on, kept out of the program so that start-up neither loads nor pays for the engine.

#include <QString>

#include "platform/OAuthWindow.h"

namespace corvane::platform::local {

// The library's file name inside the program's data folder.
inline constexpr const char* kBrowserLibraryFile = "oauth_window.so";
// The symbol that makes a sign-in window; the caller owns the answer.
inline constexpr const char* kMakeOAuthWindowSymbol = "corvane_make_oauth_window";
using MakeOAuthWindow = OAuthWindow* (*)(const QString& providerHost);

}  // namespace corvane::platform::local
