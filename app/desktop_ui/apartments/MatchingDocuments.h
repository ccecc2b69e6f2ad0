#pragma once
// Deletes every document of a collection that a query of equalities returns, one at a time in
// the order returned, each deletion awaited before the next: the steps of the delete cascade.

#include <qcoro/qcorotask.h>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace corvane::app {

class MatchingDocuments {
 public:
  MatchingDocuments() = delete;

  // Fails with the first failure (of the query or of a deletion); what was deleted before it
  // stays deleted.
  static QCoro::Task<> deleteAll(QString collection, QList<QPair<QString, QVariant>> equalities);
};

}  // namespace corvane::app
