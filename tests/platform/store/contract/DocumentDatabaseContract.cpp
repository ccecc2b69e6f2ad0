/*
 * Shared helpers of the database test fixture. They read documents through the unrestricted
 * handle, turn query results into lists of ids, and turn a write's failure into its error code.
 */
#include "DocumentDatabaseContract.h"

namespace corvane::platform::contract {

DocumentSnapshot DocumentDatabaseContract::stored(const QString& collection, const QString& id) {
  return await(admin().get(collection, id));
}

QVariantMap DocumentDatabaseContract::read(const QString& collection, const QString& id) {
  const DocumentSnapshot snapshot = stored(collection, id);
  EXPECT_TRUE(snapshot.exists) << collection.toStdString() << "/" << id.toStdString();
  return snapshot.data;
}

QStringList DocumentDatabaseContract::idsOf(DocumentDatabase& database, const Query& query) {
  // The query is awaited here, so a refused query throws out of idsOf, where the tests' errorCode
  // calls catch it.
  return idsOf(await(database.runQuery(query)));
}

QStringList DocumentDatabaseContract::idsOf(const QuerySnapshot& snapshot) {
  return idsIn(snapshot);
}

QString DocumentDatabaseContract::writeCode(QFuture<void> write) {
  return errorCode([&] { await(write); });
}

}  // namespace corvane::platform::contract
