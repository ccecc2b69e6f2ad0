#pragma once
// What the ledger needs of the platform, handed in by the screen (the application's services)
// or by a test.

#include <QString>

#include <functional>
#include <memory>

#include "platform/Authentication.h"
#include "platform/Clock.h"
#include "platform/DocumentDatabase.h"

namespace corvane::app {

struct LedgerServices {
  std::shared_ptr<platform::DocumentDatabase> database;
  std::shared_ptr<platform::Authentication> auth;
  std::shared_ptr<platform::Clock> clock;
  // Where the ledger's diagnostic lines go; standard output when empty.
  std::function<void(const QString&)> console;
};

}  // namespace corvane::app
