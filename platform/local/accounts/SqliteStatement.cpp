/*
 * Wraps a prepared statement: binds text or NULL parameters, steps through rows and reads text
 * columns. Each failure becomes a CloudError carrying the connection's last error.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

#include "SqliteConnection.h"
#include "platform/CloudError.h"

namespace corvane::platform::local::accounts {

SqliteStatement::SqliteStatement(SqliteConnection& connection, const char* sql)
    : connection_(connection) {
  if (sqlite3_prepare_v2(connection.handle(), sql, -1, &statement_, nullptr) != SQLITE_OK) {
    // On failure the statement stays null, and finalising null in the destructor does nothing.
    throw CloudError(codes::kInternal, connection.lastError());
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::bind(int index, const QString& value) {
  const QByteArray utf8 = value.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, since the UTF-8 buffer is freed when this method
  // returns.
  check(sqlite3_bind_text(statement_, index, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT));
}

void SqliteStatement::bind(int index, const std::optional<QString>& valueOrNull) {
  if (valueOrNull) {
    bind(index, *valueOrNull);
  } else {
    check(sqlite3_bind_null(statement_, index));
  }
}

void SqliteStatement::check(int resultCode) const {
  if (resultCode != SQLITE_OK) throw CloudError(codes::kInternal, connection_.lastError());
}

bool SqliteStatement::step() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // A busy or locked database is reported as unavailable, a state that can pass; every other
  // failure is internal.
  const QString code = (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) ? QString(codes::kUnavailable)
                                                                  : QString(codes::kInternal);
  throw CloudError(code, connection_.lastError());
}

QString SqliteStatement::text(int column) const {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // The explicit byte count keeps any embedded NUL. A NULL column gives a null pointer and zero
  // bytes, which reads as an empty string.
  return QString::fromUtf8(bytes, sqlite3_column_bytes(statement_, column));
}

std::optional<QString> SqliteStatement::textOrNull(int column) const {
  // The type is checked first, because text() cannot tell a NULL from an empty value.
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
  return text(column);
}

}  // namespace corvane::platform::local::accounts
