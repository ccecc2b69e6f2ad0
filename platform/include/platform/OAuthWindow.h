#pragma once
// The desktop OAuth sign-in window: the identity provider's consent page in the user's own
// browser, answered through a loopback redirect with the authorization code flow and PKCE.
//
// - One sign-in at a time: a new signIn() ends the one still waiting, which answers nothing.
// - The answer is nothing when the user cancels (cancel()) or the window cannot be used at all
//   (no browser-capable application); it is an AuthError, with a French message naming the
//   cause, when the loopback port is taken, the browser cannot be opened, the provider refuses
//   or does not answer in time, or the code cannot be exchanged for tokens.
// Call on the UI thread; the futures are fulfilled there.

#include <QFuture>
#include <QString>

#include <optional>

namespace corvane::platform {

struct OAuthRequest {
  QString clientId;
  QString scope;
  QString redirectUri;  // a loopback address with its port, e.g. http://localhost:3000/
  // Sent with the code exchange when not empty. Google gives its desktop clients one, which it
  // does not treat as confidential but still asks for; PKCE is what protects the code.
  QString clientSecret;
};

struct OAuthResult {
  QString accessToken;
  QString idToken;
  // The raw nonce of this sign-in; the provider was sent its SHA-256 in lowercase hex, which is
  // what the ID token carries (the form the cloud accounts service checks).
  QString nonce;
};

class OAuthWindow {
 public:
  virtual ~OAuthWindow() = default;
  virtual QFuture<std::optional<OAuthResult>> signIn(const OAuthRequest& request) = 0;
  // Ends the sign-in that waits, which then answers nothing; does nothing when none waits.
  virtual void cancel() = 0;
};

}  // namespace corvane::platform
