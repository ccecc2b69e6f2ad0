#pragma once
// The search of the payments and receipts lists: each record's searched texts are lower-cased
// once, when the list loads, so a keystroke only looks for the query in texts already prepared.
// The preparation can run away from the GUI thread while the list is already shown.

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace corvane::app {

class RecordSearch {
 public:
  // The texts of one record that a search looks into, as the record shows them.
  using SearchedTexts = std::function<QStringList(const QVariantMap& record)>;

  // Prepares the search over `records`, in their order.
  void index(const QList<QVariantMap>& records, const SearchedTexts& textsOf);
  // The same on a thread of its own; `textsOf` runs there, so it must hold what it reads.
  static QFuture<RecordSearch> indexed(QList<QVariantMap> records, SearchedTexts textsOf);

  // The records, in order, where the lower-cased `text` (not trimmed) is part of one of their
  // lower-cased texts; all of them when `text` is empty. `records` are those last indexed.
  QList<QVariantMap> matching(const QList<QVariantMap>& records, const QString& text) const;

 private:
  QList<QStringList> _lowered;
};

}  // namespace corvane::app
