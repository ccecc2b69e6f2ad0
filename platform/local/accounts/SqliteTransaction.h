#pragma once
// A write transaction taken at once (BEGIN IMMEDIATE), so that a check and the write that
// depends on it see the same file; rolled back when the object goes without commit().

namespace corvane::platform::local::accounts {

class SqliteConnection;

class SqliteTransaction {
 public:
  // Throws CloudError when the file cannot be locked for writing.
  explicit SqliteTransaction(SqliteConnection& connection);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  void commit();

 private:
  SqliteConnection& connection_;
  bool open_ = true;
};

}  // namespace corvane::platform::local::accounts
