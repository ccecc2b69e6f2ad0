#pragma once
// One SQLite connection to the database file that the document store and the accounts share,
// set up the same way for both (WAL, synchronous=NORMAL, foreign keys enforced, a 5 s wait for
// other writers). Not thread-safe: use it from one thread at a time.

#include <QString>

#include <functional>

#include "SqliteError.h"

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

  // Runs statements that return no rows; throws SqliteError.
  void execute(const char* sql);
  sqlite3* handle() const { return db_; }

  // Runs a step of opening the file (its settings, creating or upgrading its tables) again,
  // after a short pause, while another connection's lock makes it fail, up to the busy timeout;
  // any other failure is thrown at once. SQLite answers some lock upgrades with SQLITE_BUSY
  // without waiting, to avoid a deadlock: changing the journal mode of a new file that other
  // connections open at the same moment is one. The step must be repeatable: a transaction it
  // takes is rolled back before the next try.
  void retryWhileBusy(const std::function<void()>& step);

  // The connection's last failure as the cloud service would report it.
  SqliteError failure(int resultCode, const QString& context) const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace corvane::platform::local
