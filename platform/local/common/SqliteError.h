#pragma once
// A failure of SQLite as the cloud service would report it (its code from SQLite's result code),
// keeping SQLite's result code for the callers that tell a busy file from a broken one.

#include <QString>

#include "platform/CloudError.h"

namespace corvane::platform::local {

class SqliteError : public CloudError {
 public:
  SqliteError(int resultCode, QString message);

  // Another connection holds the lock that the failed step needed.
  bool isBusy() const;

  void raise() const override { throw *this; }
  SqliteError* clone() const override { return new SqliteError(*this); }

 private:
  int resultCode_;
};

}  // namespace corvane::platform::local
