#pragma once
// Who is signed in, as the embedded store's access rule needs to know it.

#include <QString>

namespace corvane::platform::local {

class IdentitySource {
 public:
  virtual ~IdentitySource() = default;
  // The signed-in user's id, or empty when nobody is signed in. Safe to call from any thread.
  virtual QString currentUserId() const = 0;
};

}  // namespace corvane::platform::local
