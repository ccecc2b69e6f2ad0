#pragma once
// The default cloud application, initialised once at start-up with the deployment's options.

#include <QFuture>
#include <QString>

namespace corvane::platform {

struct CloudOptions {
  QString apiKey;
  QString appId;
  QString messagingSenderId;
  QString projectId;
  QString authDomain;
  QString storageBucket;
};

class CloudApp {
 public:
  virtual ~CloudApp() = default;
  // Fails with a CloudError when the options cannot serve; may be called once.
  virtual QFuture<void> initializeApp(const CloudOptions& options) = 0;
};

}  // namespace corvane::platform
