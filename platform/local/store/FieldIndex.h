#pragma once
// The single-field index of the documents: the table `document_fields`, one row per top-level
// key of every document, kept up to date by every write, as the cloud service indexes every
// field. An equality query looks its documents up there, so its cost grows with its result, not
// with its collection. Thread-safe (no state).

#include <QString>
#include <QVariant>

#include <variant>

namespace corvane::platform::local {

// How one top-level value stands in the index: its kind (null, boolean, number, NaN, timestamp,
// text, list, map) and, where equality can be decided by SQLite, a value that SQLite compares as
// the store does: numbers by value (integers and doubles alike), timestamps by their
// microseconds, text by its bytes. NaN, lists and maps are found by their kind alone; the query
// then compares them itself.
struct IndexedValue {
  using Key = std::variant<std::monostate, qint64, double, QString>;
  int kind;
  Key key;  // monostate: none
};

class FieldIndex {
 public:
  static constexpr const char* kCreate =
      "CREATE TABLE IF NOT EXISTS document_fields ("
      " collection TEXT NOT NULL,"
      " id TEXT NOT NULL,"
      " key TEXT NOT NULL,"
      " kind INTEGER NOT NULL,"
      " value,"
      " PRIMARY KEY (collection, id, key)"
      ") WITHOUT ROWID;"
      "CREATE INDEX IF NOT EXISTS document_fields_by_value"
      " ON document_fields (collection, key, kind, value)";

  static IndexedValue of(const QVariant& value);
};

}  // namespace corvane::platform::local
