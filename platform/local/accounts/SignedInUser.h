#pragma once
// The user signed in to this process, kept in memory only. Thread-safe.

#include <QtGlobal>

#include <mutex>
#include <optional>

#include "platform/Authentication.h"

namespace corvane::platform::local::accounts {

class SignedInUser {
 public:
  // Counts the sign-outs: a sign-in that started before the last one must not undo it.
  quint64 generation() const;
  // Signs `user` in unless someone signed out since `generation` was read; answers whether it
  // did.
  bool setIfStill(quint64 generation, const AuthUser& user);
  void clear();
  std::optional<AuthUser> get() const;
  // Empty when nobody is signed in.
  QString uid() const;

 private:
  mutable std::mutex mutex_;
  std::optional<AuthUser> user_;
  quint64 generation_ = 0;
};

}  // namespace corvane::platform::local::accounts
