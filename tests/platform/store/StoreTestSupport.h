#pragma once
// Shared pieces of the store tests: a temporary database, an identity the test switches, the
// helper program, and the waiting helpers of the suite that every backend passes.

#include <QString>
#include <QTemporaryDir>

#include <mutex>

#include "Waiting.h"
#include "local/IdentitySource.h"
#include "platform/CloudError.h"

namespace corvane::platform::local::testing {

using contract::await;
using contract::errorCode;
using contract::processEventsFor;
using contract::processEventsUntil;

// A fresh data folder and the database path inside it.
class TemporaryDatabase {
 public:
  TemporaryDatabase();
  QString path() const { return path_; }

 private:
  QTemporaryDir folder_;
  QString path_;
};

class SwitchableIdentity : public IdentitySource {
 public:
  explicit SwitchableIdentity(QString userId = {}) : userId_(std::move(userId)) {}
  void signIn(const QString& userId);
  void signOut() { signIn({}); }
  QString currentUserId() const override;

 private:
  mutable std::mutex mutex_;
  QString userId_;
};

QString helperProgram();

}  // namespace corvane::platform::local::testing
