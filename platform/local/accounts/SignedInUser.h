#pragma once
// The user signed in to this process, kept in memory only. Thread-safe.

#include <mutex>
#include <optional>

#include "platform/Authentication.h"

namespace corvane::platform::local::accounts {

class SignedInUser {
 public:
  void set(const AuthUser& user);
  void clear();
  std::optional<AuthUser> get() const;
  // Empty when nobody is signed in.
  QString uid() const;

 private:
  mutable std::mutex mutex_;
  std::optional<AuthUser> user_;
};

}  // namespace corvane::platform::local::accounts
