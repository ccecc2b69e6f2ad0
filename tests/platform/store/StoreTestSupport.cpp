/*
 * Gives the store tests a throwaway database path, a signed-in user id that tests switch under a
 * mutex, and the helper program's path.
 */
#include "StoreTestSupport.h"

#include "local/DataFolder.h"

namespace corvane::platform::local::testing {

// This relies on folder_ being declared before path_: the folder is then built first, so its path
// exists when databasePath reads it.
TemporaryDatabase::TemporaryDatabase() : path_(databasePath(folder_.path())) {}

void SwitchableIdentity::signIn(const QString& userId) {
  const std::lock_guard lock(mutex_);
  userId_ = userId;
}

QString SwitchableIdentity::currentUserId() const {
  const std::lock_guard lock(mutex_);
  return userId_;
}

QString helperProgram() { return QStringLiteral(STORE_TEST_HELPER); }

}  // namespace corvane::platform::local::testing
