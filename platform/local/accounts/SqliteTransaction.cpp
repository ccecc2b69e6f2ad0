#include "SqliteTransaction.h"

#include "SqliteConnection.h"
#include "platform/CloudError.h"

namespace corvane::platform::local::accounts {

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
  connection_.execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
  if (!open_) return;
  try {
    connection_.execute("ROLLBACK");
  } catch (const CloudError&) {
    // SQLite has already rolled back when the statement that failed ended the transaction.
  }
}

void SqliteTransaction::commit() {
  connection_.execute("COMMIT");
  open_ = false;
}

}  // namespace corvane::platform::local::accounts
