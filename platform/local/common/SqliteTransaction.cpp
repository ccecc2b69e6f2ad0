#include "SqliteTransaction.h"

#include "SqliteConnection.h"

namespace corvane::platform::local {

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
  connection_.execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
  if (!open_) return;
  try {
    connection_.execute("ROLLBACK");
  } catch (const CloudError&) {
    // SQLite has already rolled back when a statement failed that way; nothing left to undo.
  }
}

void SqliteTransaction::commit() {
  connection_.execute("COMMIT");
  open_ = false;
}

}  // namespace corvane::platform::local
