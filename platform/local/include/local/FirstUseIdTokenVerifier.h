#pragma once
// A verifier made only when the first token is to be checked, on the thread that asks: a
// verifier's network access belongs to the thread that made it, and an account service may be
// opened on another thread than the one that later signs in with Google.

#include <functional>
#include <memory>
#include <mutex>

#include "local/IdTokenVerifier.h"

namespace corvane::platform::local {

class FirstUseIdTokenVerifier : public IdTokenVerifier {
 public:
  using Maker = std::function<std::unique_ptr<IdTokenVerifier>()>;

  explicit FirstUseIdTokenVerifier(Maker make);

  QFuture<VerifiedIdentity> verify(const GoogleCredential& credential) override;

 private:
  std::mutex mutex_;
  Maker make_;
  std::unique_ptr<IdTokenVerifier> made_;
};

}  // namespace corvane::platform::local
