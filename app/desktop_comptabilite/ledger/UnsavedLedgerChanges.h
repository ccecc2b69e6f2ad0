#pragma once
// The changes of one ledger that are not known to be stored yet: each map entry and each field
// this desk changed, with its latest value. A save writes only these, so that a second desk on
// the same document keeps every amount it typed; a change stays here until a write holding it
// has landed, so that after a failed write the next save sends it again.
//
// Writes land in the order they were started: once a batch has landed, everything it held that
// was not changed again since is stored.

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace corvane::app {

class UnsavedLedgerChanges {
 public:
  struct Batch {
    QVariantMap fields;  // top-level fields; a map field holds only its changed entries
    quint64 lastChange = 0;
  };

  // `key` of the map field `mapField` now holds `text`.
  void setEntry(const QString& mapField, const QString& key, const QString& text);
  // The top-level `field` now holds `value` (written whole).
  void setField(const QString& field, const QVariant& value);

  bool isEmpty() const { return _entries.isEmpty() && _fields.isEmpty(); }
  // Everything unsaved, to be written now.
  Batch batch() const;
  // A write of `batch` has landed: what it held is stored unless it has changed since.
  void stored(const Batch& batch);

 private:
  struct Change {
    QVariant value;
    quint64 number = 0;
  };
  static void dropStored(QMap<QString, Change>& changes, quint64 lastChange);

  QMap<QString, QMap<QString, Change>> _entries;  // map field → key → change
  QMap<QString, Change> _fields;
  quint64 _lastChange = 0;
};

}  // namespace corvane::app
