#include "local/FirstUseIdTokenVerifier.h"

#include <gtest/gtest.h>
#include <QFuture>
#include <QThread>

#include <thread>

namespace corvane::platform::local {
namespace {

class AnsweringVerifier : public IdTokenVerifier {
 public:
  QFuture<VerifiedIdentity> verify(const GoogleCredential& credential) override {
    return QtFuture::makeReadyFuture(VerifiedIdentity{credential.idToken, {}, {}, true});
  }
};

// The backend may be opened on a thread that ends; the verifier it holds must then belong to
// the thread that signs in.
TEST(FirstUseIdTokenVerifierTest, IsMadeOnceAtTheFirstCheckOnTheThreadThatChecks) {
  int made = 0;
  QThread* madeOn = nullptr;
  std::unique_ptr<FirstUseIdTokenVerifier> verifier;
  std::thread([&] {
    verifier = std::make_unique<FirstUseIdTokenVerifier>([&] {
      ++made;
      madeOn = QThread::currentThread();
      return std::make_unique<AnsweringVerifier>();
    });
  }).join();
  EXPECT_EQ(made, 0);

  EXPECT_EQ(verifier->verify({"first", "access", "nonce"}).result().subject, "first");
  EXPECT_EQ(verifier->verify({"second", "access", "nonce"}).result().subject, "second");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(madeOn, QThread::currentThread());
}

}  // namespace
}  // namespace corvane::platform::local
