#include "SignedInUser.h"

namespace corvane::platform::local::accounts {

void SignedInUser::set(const AuthUser& user) {
  const std::lock_guard lock(mutex_);
  user_ = user;
}

void SignedInUser::clear() {
  const std::lock_guard lock(mutex_);
  user_.reset();
}

std::optional<AuthUser> SignedInUser::get() const {
  const std::lock_guard lock(mutex_);
  return user_;
}

QString SignedInUser::uid() const {
  const std::lock_guard lock(mutex_);
  return user_ ? user_->uid : QString();
}

}  // namespace corvane::platform::local::accounts
