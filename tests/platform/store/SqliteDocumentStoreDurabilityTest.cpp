/*
 * Runs the helper's burst mode in another process, kills it with SIGKILL once it has reported at
 * least 300 completed writes, then reopens the file and checks that each id it printed is stored.
 * The helper prints an id only after add's result has returned, so each printed id stands for a
 * write the store reported complete.
 */
#include <QProcess>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "local/SqliteDocumentStore.h"

namespace corvane::platform::local {
namespace {

using testing::await;

TEST(SqliteDocumentStoreDurabilityTest, EveryCompletedWriteSurvivesKillNine) {
  testing::TemporaryDatabase database;
  QProcess writer;
  writer.start(testing::helperProgram(), {"burst", database.path(), "1000000"});
  ASSERT_TRUE(writer.waitForStarted());
  QByteArray output;
  // Kill it in the middle of the burst, well after it got going.
  ASSERT_TRUE(testing::processEventsUntil(
      [&] {
        writer.waitForReadyRead(10);
        output += writer.readAllStandardOutput();
        // Waiting for 300 reported writes ensures the kill lands mid-burst, not before the first
        // writes.
        return output.count('\n') >= 300;
      },
      std::chrono::seconds(30)));
  writer.kill();  // SIGKILL
  ASSERT_TRUE(writer.waitForFinished());
  EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);
  output += writer.readAllStandardOutput();

  // Only whole lines were reported as completed.
  QList<QByteArray> lines = output.split('\n');
  // The text after the last newline is empty or a line cut short by the kill, so it is dropped
  // rather than looked up as an id.
  lines.removeLast();
  ASSERT_GE(lines.size(), 300);
  // The helper was asked for 1000000 writes; reporting them all would mean the kill came after the
  // burst had finished.
  ASSERT_LT(lines.size(), 1000000) << "the burst ended before it was killed";

  const auto store = SqliteDocumentStore::openUnrestricted(database.path());
  QSet<QString> stored;
  for (const DocumentSnapshot& document :
       await(store->runQuery(Query{"burst", {}, {}})).documents) {
    stored.insert(document.id);
  }
  for (const QByteArray& id : lines)
    EXPECT_TRUE(stored.contains(QString::fromUtf8(id))) << id.constData();
}

}  // namespace
}  // namespace corvane::platform::local
