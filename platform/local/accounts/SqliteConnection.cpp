/*
 * Opens the accounts' SQLite file and sets it up. Failures to open or set it up become CloudError
 * "unavailable", and failed statements become "internal".
 */
#include "SqliteConnection.h"

#include <sqlite3.h>

#include "platform/CloudError.h"

namespace corvane::platform::local::accounts {

namespace {
// Another writer (the document store, another window) may hold the file for a moment.
constexpr int kBusyTimeoutMs = 5000;

QString unavailableMessage(const QString& detail) {
  return QStringLiteral("La base des comptes est inaccessible : %1").arg(detail);
}
}  // namespace

SqliteConnection::SqliteConnection(const QString& file) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  // FULLMUTEX opens the connection in serialised mode. On failure SQLite may still hand back a
  // handle, which must be closed.
  const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // Without a handle there is no connection message, so the result code's generic text is used.
    const QString detail = db_ ? lastError() : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(db_);
    db_ = nullptr;
    throw CloudError(codes::kUnavailable, unavailableMessage(detail));
  }
  // A busy file is retried for up to 5000 ms before a statement fails as busy.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  try {
    // An account that was created must survive a power cut, hence FULL.
    execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  } catch (const CloudError& error) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw CloudError(codes::kUnavailable, unavailableMessage(error.message()));
  }
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

void SqliteConnection::execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The message sqlite3_exec hands back is preferred; the connection's last error is the
    // fallback.
    const QString detail = error ? QString::fromUtf8(error) : lastError();
    sqlite3_free(error);
    throw CloudError(codes::kInternal, detail);
  }
}

QString SqliteConnection::lastError() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }

}  // namespace corvane::platform::local::accounts
