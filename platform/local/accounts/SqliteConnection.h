#pragma once
// One SQLite connection, closed when the object goes. Not safe to share between threads
// without a lock of the caller's: the account store serialises every use.

#include <QString>

struct sqlite3;

namespace corvane::platform::local::accounts {

class SqliteConnection {
 public:
  // Opens (creating when missing) the file in WAL mode, waiting for other writers rather than
  // failing at once. Throws CloudError "unavailable" when the file cannot serve as a database.
  explicit SqliteConnection(const QString& file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs statements that take no parameters and return no rows. Throws CloudError.
  void execute(const char* sql);
  sqlite3* handle() const { return db_; }
  // The connection's last error, for messages.
  QString lastError() const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace corvane::platform::local::accounts
