#pragma once
// A prepared statement of a SqliteConnection; finalized on destruction. Same thread rule as the
// connection. A statement kept for reuse is read under Use, which leaves it reset, so no read
// snapshot stays open between uses.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

struct sqlite3_stmt;

namespace corvane::platform::local {

class SqliteConnection;

class SqliteStatement {
 public:
  // Throws CloudError when the SQL does not compile.
  SqliteStatement(SqliteConnection& connection, const QString& sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Resets the statement and clears its bindings when it goes out of scope.
  class Use {
   public:
    explicit Use(SqliteStatement& statement) : statement_(statement) {}
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    SqliteStatement& statement_;
  };
  Use use() { return Use(*this); }

  // Parameters are numbered from 1. Text is always bound as text, a null QString as "".
  void bind(int index, const QString& text);
  // Binds NULL when there is no text.
  void bind(int index, const std::optional<QString>& textOrNull);
  void bind(int index, const QByteArray& utf8Text);
  void bind(int index, qint64 number);
  void bind(int index, double number);

  // True when a row is ready, false when the statement is done; throws CloudError on failure.
  bool step();

  // Columns are numbered from 0.
  QString textColumn(int column) const;
  // No text when the column holds NULL.
  std::optional<QString> optionalTextColumn(int column) const;
  QByteArray bytesColumn(int column) const;
  // The column's text without a copy: valid until the next step or reset.
  QByteArrayView textView(int column) const;
  qint64 integerColumn(int column) const;

 private:
  void check(int resultCode, const char* what) const;

  SqliteConnection& connection_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace corvane::platform::local
