/*
 * Checks with SQLite's EXPLAIN QUERY PLAN that each statement IndexedQuery builds for an equality
 * query seeks the covering index document_fields_by_value and scans no table. 200 payments are
 * written through DocumentTable; then, for each query and each condition taken as the driver, both
 * the select and the probe statements are planned, once without statistics and once after ANALYZE,
 * since gathered statistics can change the planner's choice.
 */
#include "IndexedQuery.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "DocumentTable.h"
#include "SqliteConnection.h"
#include "StoreTestSupport.h"

namespace corvane::platform::local {
namespace {

// SQLite's plan for a statement, one step per line.
QString planOf(sqlite3* database, const IndexedQuery::Statement& statement) {
  sqlite3_stmt* explain = nullptr;
  // Prefixing the statement's own SQL makes SQLite return its plan instead of running it.
  const QByteArray sql = "EXPLAIN QUERY PLAN " + statement.sql.toUtf8();
  EXPECT_EQ(sqlite3_prepare_v2(database, sql.constData(), -1, &explain, nullptr), SQLITE_OK)
      << sqlite3_errmsg(database);
  QString plan;
  while (sqlite3_step(explain) == SQLITE_ROW) {
    // Column 3 of an EXPLAIN QUERY PLAN row is the step's text, such as "SEARCH ..." or "SCAN
    // ..."; the other columns are step ids.
    plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3))) +
            QLatin1Char('\n');
  }
  sqlite3_finalize(explain);
  return plan;
}

// Equality queries must read index rows, never the collection, with or without statistics.
TEST(IndexedQueryTest, EqualityQueriesAreServedByTheFieldIndex) {
  testing::TemporaryDatabase file;
  DocumentTable table(std::make_unique<SqliteConnection>(file.path()));
  // i % 10 and i % 50 give each userId 20 documents and each appartementId 4, so the conditions
  // differ in selectivity and the planner has a real choice once statistics exist.
  for (int i = 0; i < 200; ++i) {
    const QVariantMap data{{"userId", QStringLiteral("u%1").arg(i % 10)},
                           {"appartementId", QStringLiteral("a%1").arg(i % 50)},
                           {"annee", 2025}};
    table.write("payments", QStringLiteral("p%1").arg(i), "{}", data);
  }
  const Query payments = Query{"payments", {}, {}}.where("userId", "u1");
  const Query queries[] = {
      payments,
      payments.where("appartementId", "a3"),
      payments.where("annee", 2025.0),
      payments.orderByDescending("annee"),
  };
  sqlite3* database = table.connection().handle();
  for (const char* statistics : {"none", "ANALYZE"}) {
    // The first pass plans with no statistics; the second runs ANALYZE on the same connection, and
    // every query is planned again with them.
    if (QByteArray(statistics) != "none") table.connection().execute(statistics);
    for (const Query& query : queries) {
      const IndexedQuery indexed(query);
      // Every condition is tried as the driver in turn, so no starting condition may fall back to
      // reading a whole table.
      for (std::size_t driver = 0; driver < indexed.conditionCount(); ++driver) {
        for (const auto& statement : {indexed.select(driver), indexed.probe(driver)}) {
          const QString plan = planOf(database, statement);
          SCOPED_TRACE(plan.toStdString());
          EXPECT_TRUE(plan.contains("SEARCH f USING COVERING INDEX document_fields_by_value"));
          // f, o and d are the aliases the built statements use; a SCAN of any of them or of
          // documents reads rows in bulk instead of seeking by value.
          EXPECT_FALSE(plan.contains(QRegularExpression("SCAN (f|o|d|documents)")));
        }
      }
    }
  }
}

}  // namespace
}  // namespace corvane::platform::local
