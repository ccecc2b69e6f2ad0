#pragma once
// The desktop OAuth sign-in window: the identity provider's consent page in an embedded
// browser, read back from a loopback redirect.

#include <QFuture>
#include <QMap>
#include <QString>

#include <optional>

namespace corvane::platform {

struct OAuthRequest {
  QString clientId;
  QString scope;
  QString redirectUri;                // a loopback address, e.g. http://localhost:3000/
  QString responseType;               // "token id_token"
  QMap<QString, QString> extraQuery;  // e.g. immediate=false
};

struct OAuthResult {
  QString accessToken;
  QString idToken;
  QString nonce;  // the fresh nonce the window sent with the request
};

class OAuthWindow {
 public:
  virtual ~OAuthWindow() = default;
  // Nothing when the window cannot open, is closed, or the redirect holds neither token.
  // Call on the UI thread.
  virtual QFuture<std::optional<OAuthResult>> signIn(const OAuthRequest& request) = 0;
};

}  // namespace corvane::platform
