/*
 * Holds the signed-in user and a sign-out counter under one mutex. Readers take the counter before
 * starting a sign-in and pass it back to setIfStill.
 */
#include "SignedInUser.h"

namespace corvane::platform::local::accounts {

quint64 SignedInUser::generation() const {
  const std::lock_guard lock(mutex_);
  return generation_;
}

bool SignedInUser::setIfStill(quint64 generation, const AuthUser& user) {
  const std::lock_guard lock(mutex_);
  // A sign-in that read 3 is refused once a sign-out has made it 4.
  if (generation != generation_) return false;
  user_ = user;
  return true;
}

void SignedInUser::clear() {
  const std::lock_guard lock(mutex_);
  user_.reset();
  // The counter is advanced even when nobody was signed in.
  ++generation_;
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
