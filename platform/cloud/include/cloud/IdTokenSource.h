#pragma once
// Hands the signed-in user's ID token to the clients that call the services in their name.

#include <QFuture>
#include <QString>

namespace corvane::platform::cloud {

class IdTokenSource {
 public:
  virtual ~IdTokenSource() = default;
  // A token valid for a while yet (refreshed first when it is close to its expiry), or an empty
  // text when nobody is signed in. Fails with an AuthError when the session cannot be renewed.
  virtual QFuture<QString> freshIdToken() = 0;
  // A token renewed now, whatever the expiry of the current one: the service has just refused
  // that one (it expired between its renewal and the request). Empty when nobody is signed in;
  // fails as freshIdToken() does.
  virtual QFuture<QString> renewedIdToken() = 0;
  // Changes whenever a session starts or ends, and not when its token is renewed: a stream that
  // carries a token checks it before it hands on what it got in that user's name. Any thread.
  virtual quint64 sessionGeneration() const = 0;
  // The signed-in user's id, empty when nobody is signed in. Any thread.
  virtual QString signedInUserId() const = 0;
};

}  // namespace corvane::platform::cloud
