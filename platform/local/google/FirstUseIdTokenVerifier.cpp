/*
 * Builds the real verifier on the first verify call, under a mutex so that concurrent first calls
 * build only one; later calls reuse it.
 */
#include "local/FirstUseIdTokenVerifier.h"

namespace corvane::platform::local {

FirstUseIdTokenVerifier::FirstUseIdTokenVerifier(Maker make) : make_(std::move(make)) {}

QFuture<VerifiedIdentity> FirstUseIdTokenVerifier::verify(const GoogleCredential& credential) {
  IdTokenVerifier* verifier = nullptr;
  {
    const std::lock_guard lock(mutex_);
    if (!made_) made_ = make_();
    verifier = made_.get();
  }
  // Called outside the lock, so one verification does not hold up others.
  return verifier->verify(credential);
}

}  // namespace corvane::platform::local
