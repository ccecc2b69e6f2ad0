/*
 * Each change gets a number from one counter that rises with every change. A batch records the
 * highest number handed out when it was taken. stored() drops every change numbered at or below
 * that, so changes made while the write was in flight stay for the next save.
 */
#include "desktop_comptabilite/ledger/UnsavedLedgerChanges.h"

#include <iterator>

namespace corvane::app {

void UnsavedLedgerChanges::setEntry(const QString& mapField, const QString& key,
                                    const QString& text) {
  // insert replaces any earlier change to the same key, and the new number marks it as newer than
  // any batch taken before. For example, a key set as change 3 and sent in batch 3, then set again
  // as change 4, survives stored(batch 3).
  _entries[mapField].insert(key, Change{text, ++_lastChange});
}

void UnsavedLedgerChanges::setField(const QString& field, const QVariant& value) {
  _fields.insert(field, Change{value, ++_lastChange});
}

UnsavedLedgerChanges::Batch UnsavedLedgerChanges::batch() const {
  Batch batch;
  // The counter at the time of the batch, not the highest number still pending; both read the same
  // counter, so nothing in this batch can exceed it.
  batch.lastChange = _lastChange;
  for (auto field = _fields.cbegin(); field != _fields.cend(); ++field)
    batch.fields.insert(field.key(), field->value);
  for (auto map = _entries.cbegin(); map != _entries.cend(); ++map) {
    QVariantMap entries;
    for (auto entry = map->cbegin(); entry != map->cend(); ++entry)
      entries.insert(entry.key(), entry->value);
    batch.fields.insert(map.key(), entries);
  }
  return batch;
}

// Keeps a change only if its number is above lastChange, meaning it was made after that batch was
// taken.
void UnsavedLedgerChanges::dropStored(QMap<QString, Change>& changes, quint64 lastChange) {
  for (auto change = changes.begin(); change != changes.end();)
    change = change->number <= lastChange ? changes.erase(change) : std::next(change);
}

void UnsavedLedgerChanges::stored(const Batch& batch) {
  dropStored(_fields, batch.lastChange);
  for (auto entries = _entries.begin(); entries != _entries.end();) {
    dropStored(*entries, batch.lastChange);
    // An emptied map field is removed so that isEmpty() turns true once every change has been
    // stored.
    entries = entries->isEmpty() ? _entries.erase(entries) : std::next(entries);
  }
}

}  // namespace corvane::app
