#pragma once
// A prepared statement, finalised when the object goes. Used under the connection's lock.

#include <QString>

#include <optional>

struct sqlite3_stmt;

namespace corvane::platform::local::accounts {

class SqliteConnection;

class SqliteStatement {
 public:
  // Throws CloudError "internal" when the SQL does not compile.
  SqliteStatement(SqliteConnection& connection, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters are numbered from 1; text is always bound as text, a null QString as "".
  void bind(int index, const QString& value);
  void bind(int index, const std::optional<QString>& valueOrNull);
  // Advances to the next row; false when there is none. Throws CloudError on failure.
  bool step();
  // Columns are numbered from 0.
  QString text(int column) const;
  std::optional<QString> textOrNull(int column) const;

 private:
  void check(int resultCode) const;

  SqliteConnection& connection_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace corvane::platform::local::accounts
