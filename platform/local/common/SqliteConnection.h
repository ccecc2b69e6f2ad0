#pragma once
// One SQLite connection to the database file that the document store and the accounts share,
// set up the same way for both (WAL, synchronous=NORMAL, foreign keys enforced, a 5 s wait for
// other writers). Not thread-safe: use it from one thread at a time.

#include <QString>

#include "platform/CloudError.h"

struct sqlite3;

namespace corvane::platform::local {

class SqliteConnection {
 public:
  // Opens (creating if needed) the file in WAL mode; throws CloudError("unavailable") when the
  // file cannot be opened or cannot serve as a database.
  explicit SqliteConnection(const QString& file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Runs statements that return no rows; throws CloudError.
  void execute(const char* sql);
  sqlite3* handle() const { return db_; }

  // The connection's last failure as the cloud service would report it.
  CloudError failure(int resultCode, const QString& context) const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace corvane::platform::local
