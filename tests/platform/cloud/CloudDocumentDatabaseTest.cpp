// What the cloud client adds to the suite that every backend passes: names that could reach
// another path, and writes of another client seen by a live query.
#include <QObject>

#include <gtest/gtest.h>

#include "FirestoreEmulator.h"
#include "Waiting.h"
#include "cloud/CloudDocumentDatabase.h"

namespace corvane::platform::cloud::testing {
namespace {

using contract::await;
using contract::errorCode;
using contract::processEventsUntil;

class CloudDocumentDatabaseTest : public ::testing::Test {
 protected:
  // The emulator is shared across the program, so each test clears the documents left by earlier
  // ones.
  void SetUp() override { emulator_.clear(); }

  FirestoreEmulator& emulator_ = FirestoreEmulator::instance();
  // Two clients on the same project with different tokens: the owner's writes and alice's listens
  // go through separate clients.
  CloudDocumentDatabase owner_{emulator_.project(), FirestoreEmulator::ownerTokens()};
  CloudDocumentDatabase alice_{emulator_.project(), FirestoreEmulator::tokensFor("alice")};
};

TEST_F(CloudDocumentDatabaseTest, NamesThatWouldReachAnotherPathAreRefusedBeforeAnyRequest) {
  await(owner_.set("payments", "kept", {{"userId", "alice"}}, SetMode::Replace));
  // Names with path separators, dot segments or empty parts, each of which could address another
  // document or collection.
  const struct {
    const char* collection;
    const char* id;
  } cases[] = {{"payments", "kept/../../users/x"},
               {"payments", ".."},
               {"payments", ""},
               {"payments/kept/notes", "n"},
               {"", "kept"}};
  // Every operation must refuse each name with invalid-argument before sending anything.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.collection) + " " + c.id);
    EXPECT_EQ(errorCode([&] {
                await(owner_.set(c.collection, c.id, {{"userId", "bob"}}, SetMode::Replace));
              }),
              codes::kInvalidArgument);
    EXPECT_EQ(errorCode([&] { await(owner_.get(c.collection, c.id)); }), codes::kInvalidArgument);
    EXPECT_EQ(errorCode([&] { await(owner_.remove(c.collection, c.id)); }),
              codes::kInvalidArgument);
  }
  // The document written first is still untouched, showing that no refused write reached it.
  EXPECT_EQ(await(owner_.get("payments", "kept")).data, (QVariantMap{{"userId", "alice"}}));
}

TEST_F(CloudDocumentDatabaseTest, ALiveQuerySeesAnotherClientsWriteSoon) {
  QObject context;
  QList<QuerySnapshot> snapshots;
  const ListenerRegistration registration =
      alice_.listenQuery(Query{"payments", {}, {}}.where("userId", "alice"), &context,
                         [&](const QuerySnapshot& snapshot) { snapshots.append(snapshot); }, {});
  // The first snapshot is the initial empty result, and the second comes from the owner's write.
  ASSERT_TRUE(processEventsUntil([&] { return snapshots.size() == 1; }));

  await(owner_.set("payments", "p", {{"userId", "alice"}}, SetMode::Replace));
  ASSERT_TRUE(processEventsUntil([&] { return snapshots.size() == 2; }));
  ASSERT_EQ(snapshots.last().documents.size(), 1);
  EXPECT_EQ(snapshots.last().documents.first().id, "p");
}

}  // namespace
}  // namespace corvane::platform::cloud::testing
