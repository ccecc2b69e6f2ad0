#pragma once
// A write transaction taken at once (BEGIN IMMEDIATE), so that a check and the write that depends
// on it see the same file; rolled back on destruction unless committed.

namespace corvane::platform::local {

class SqliteConnection;

class SqliteTransaction {
 public:
  // Takes the write lock, waiting for other connections; throws CloudError("unavailable").
  explicit SqliteTransaction(SqliteConnection& connection);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  // Throws CloudError when the commit fails; the transaction is then rolled back.
  void commit();

 private:
  SqliteConnection& connection_;
  bool open_ = true;
};

}  // namespace corvane::platform::local
