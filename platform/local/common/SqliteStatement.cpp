/*
 * Wraps one prepared statement: the constructor compiles the SQL against the connection's handle,
 * the bind and step calls drive it, and the column readers read the current row. A failing call
 * becomes the connection's failure, carrying SQLite's message. Use resets the statement and
 * unbinds it on scope exit, so a kept statement can run again and holds no read snapshot between
 * uses.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

#include "SqliteConnection.h"

namespace corvane::platform::local {

SqliteStatement::SqliteStatement(SqliteConnection& connection, const QString& sql)
    : connection_(connection) {
  const QByteArray utf8 = sql.toUtf8();
  // The byte length is passed, so SQLite reads exactly the converted text, and PERSISTENT tells
  // SQLite that the statement is meant to be kept and reused.
  const int result = sqlite3_prepare_v3(connection.handle(), utf8.constData(), int(utf8.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
  check(result, "Cannot prepare a statement");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::Use::~Use() {
  // The reset's result repeats the last step's error, and step has already thrown that, so it is
  // ignored here; clearing afterwards sets every parameter back to NULL.
  sqlite3_reset(statement_.statement_);
  sqlite3_clear_bindings(statement_.statement_);
}

void SqliteStatement::bind(int index, const QString& text) { bind(index, text.toUtf8()); }

void SqliteStatement::bind(int index, const QByteArray& utf8Text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which the QString overload needs because its
  // UTF-8 array is a temporary that dies when this call returns.
  check(sqlite3_bind_text(statement_, index, utf8Text.constData(), int(utf8Text.size()),
                          SQLITE_TRANSIENT),
        "Cannot bind a parameter");
}

void SqliteStatement::bind(int index, const std::optional<QString>& textOrNull) {
  if (textOrNull) {
    bind(index, *textOrNull);
  } else {
    check(sqlite3_bind_null(statement_, index), "Cannot bind a parameter");
  }
}

void SqliteStatement::bind(int index, qint64 number) {
  check(sqlite3_bind_int64(statement_, index, number), "Cannot bind a parameter");
}

void SqliteStatement::bind(int index, double number) {
  check(sqlite3_bind_double(statement_, index, number), "Cannot bind a parameter");
}

bool SqliteStatement::step() {
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  // The failure reads sqlite3_errmsg, so it is built right after the failing step, before any
  // other call on the connection replaces the message.
  throw connection_.failure(result, QStringLiteral("Database operation failed"));
}

QString SqliteStatement::textColumn(int column) const {
  // The text is fetched before the byte count, so the length is that of the UTF-8 form; a NULL
  // column gives a null pointer and 0 bytes, which makes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
}

std::optional<QString> SqliteStatement::optionalTextColumn(int column) const {
  // The type is read before any text conversion, because converting the value can change what
  // sqlite3_column_type reports.
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
  return textColumn(column);
}

QByteArray SqliteStatement::bytesColumn(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return QByteArray(text, sqlite3_column_bytes(statement_, column));
}

QByteArrayView SqliteStatement::textView(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return QByteArrayView(text, sqlite3_column_bytes(statement_, column));
}

qint64 SqliteStatement::integerColumn(int column) const {
  // A NULL column reads as 0 here, so callers cannot tell it from a stored 0.
  return sqlite3_column_int64(statement_, column);
}

void SqliteStatement::check(int resultCode, const char* what) const {
  if (resultCode != SQLITE_OK) throw connection_.failure(resultCode, QString::fromUtf8(what));
}

}  // namespace corvane::platform::local
