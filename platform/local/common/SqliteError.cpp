/*
 * Turns a SQLite result code into the cloud service's error code and keeps the raw code beside it,
 * so that callers can tell a busy lock from other failures.
 */
#include "SqliteError.h"

#include <sqlite3.h>

namespace corvane::platform::local {

namespace {

QString codeFor(int resultCode) {
  // The low byte is the primary code, so extended codes such as SQLITE_BUSY_SNAPSHOT fall into
  // their primary code's case.
  switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_NOTADB:
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return codes::kUnavailable;
    case SQLITE_FULL:
      return codes::kResourceExhausted;
    default:
      return codes::kInternal;
  }
}

}  // namespace

SqliteError::SqliteError(int resultCode, QString message)
    : CloudError(codeFor(resultCode), std::move(message)), resultCode_(resultCode) {}

bool SqliteError::isBusy() const { return (resultCode_ & 0xff) == SQLITE_BUSY; }

}  // namespace corvane::platform::local
