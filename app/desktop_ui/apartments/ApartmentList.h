#pragma once
// The apartments grid's order and search, without pixels.

#include <QList>
#include <QString>
#include <QVariantMap>

namespace corvane::app {

class ApartmentList {
 public:
  ApartmentList() = delete;

  // Floor, then number, each read from its text form as a decimal integer (absent, null or not
  // an integer: 0), compared as numbers. Records with equal floor and number keep their order.
  static void sort(QList<QVariantMap>& apartments);
  // The records, in their order, whose numero, etage, proprietaire or surface contains `query`
  // once both are lower-cased (the query is not trimmed; no accent folding). An empty query
  // matches every record.
  static QList<QVariantMap> matching(const QList<QVariantMap>& apartments, const QString& query);
};

}  // namespace corvane::app
