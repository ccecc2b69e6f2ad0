#pragma once
// The default cloud application of the embedded backend: it checks the deployment's options
// and accepts one successful initialisation per process. Safe to call from any thread.

#include <atomic>

#include "platform/CloudApp.h"

namespace corvane::platform::local {

class LocalCloudApp : public CloudApp {
 public:
  LocalCloudApp() = default;

  // Fails with "invalid-argument" naming the first empty option, and with "duplicate-app"
  // once an earlier call has succeeded; the future is ready when returned.
  QFuture<void> initializeApp(const CloudOptions& options) override;

 private:
  std::atomic_bool initialised_ = false;
};

}  // namespace corvane::platform::local
