#pragma once
// The list loads of the record screens: every document of one collection whose `userId` is the
// signed-in user's, as loaded records (with "id"), in no particular order.

#include <qcoro/qcorotask.h>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

#include "platform/DocumentDatabase.h"

namespace corvane::app {

class UserRecords {
 public:
  UserRecords() = delete;

  // Never fails: a failed query prints `failurePrefix` and the error's text on the console and
  // answers an empty list. Await it on the thread that started it.
  static QCoro::Task<QList<QVariantMap>> loadOrEmpty(
      std::shared_ptr<platform::DocumentDatabase> database, QString collection, QString userId,
      QString failurePrefix);
};

}  // namespace corvane::app
