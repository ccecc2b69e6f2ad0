// The cloud client's cache against the emulator behind a gate: what the screens get while the
// service cannot be reached, and how they follow it again once it is back.
#include <QElapsedTimer>
#include <QObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FirestoreEmulator.h"
#include "TcpGate.h"
#include "Waiting.h"
#include "cloud/CloudDocumentDatabase.h"

namespace corvane::platform::cloud::testing {
namespace {

using namespace std::chrono_literals;
using contract::await;
using contract::errorCode;
using contract::idsIn;
using contract::processEventsFor;
using contract::processEventsUntil;

// Each test runs alice's client through a TcpGate in front of the shared emulator, so the test can
// cut and restore its connection, while owner_ goes straight to the emulator and keeps writing
// whatever the gate does.
class CloudOfflineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Documents left by earlier tests are wiped first.
    emulator_.clear();
    // An emulator just started may take longer over its first stream than a client waits for
    // the connection: the tests start from one that has served a stream.
    bool served = false;
    // The registration lives until SetUp returns, so it ends after the wait below and before
    // `served` goes out of scope.
    const ListenerRegistration warmUp = owner_.listenDocument(
        "app_config", "general", &context_, [&](const DocumentSnapshot&) { served = true; }, {});
    // Allows up to 60 seconds for the first snapshot; a failed assert here skips the test body.
    ASSERT_TRUE(processEventsUntil([&] { return served; }, 60s));
  }

  // A client of alice's through the gate, keeping its cache in the test's folder.
  std::unique_ptr<CloudDocumentDatabase> aliceThroughGate() {
    CloudProject project = emulator_.project();
    // Only the database endpoint goes through the gate; the rest of the project is the emulator's.
    project.endpoints.firestore = gate_.host();
    return std::make_unique<CloudDocumentDatabase>(project, FirestoreEmulator::tokensFor("alice"),
                                                   [this] { return cacheFolder_.path(); });
  }

  // Every state the client reports is appended in order, so the latest one is always
  // states_.last().
  ListenerRegistration followConnection(CloudDocumentDatabase& database) {
    return database.listenConnection(
        &context_, [this](const ConnectionState& state) { states_.append(state); });
  }

  // False while no state has arrived yet, so an empty history counts as online.
  bool offlineNow() const { return !states_.isEmpty() && states_.last().offline; }

  void seed() {
    // Written as the owner, past the rules: p1 and p2 match payments_, and the users document
    // serves single reads.
    await(owner_.set("payments", "p1", {{"userId", "alice"}, {"month", 1}}, SetMode::Replace));
    await(owner_.set("payments", "p2", {{"userId", "alice"}, {"month", 2}}, SetMode::Replace));
    await(owner_.set("users", "alice", {{"email", "alice@example.org"}}, SetMode::Replace));
  }

  FirestoreEmulator& emulator_ = FirestoreEmulator::instance();
  CloudDocumentDatabase owner_{emulator_.project(), FirestoreEmulator::ownerTokens()};
  // Forwards to the emulator's port; shut() and open() cut and restore the path.
  TcpGate gate_{emulator_.port()};
  // Each test gets its own temporary cache folder, removed with the fixture, so no cache carries
  // into the next test; within one test every client made by aliceThroughGate shares it.
  QTemporaryDir cacheFolder_;
  QObject context_;
  QList<ConnectionState> states_;
  const Query payments_ = Query{"payments", {}, {}}.where("userId", "alice");
};

TEST_F(CloudOfflineTest, WhileTheServiceIsUnreachableReadsComeFromTheCacheAndWritesFailAtOnce) {
  seed();
  const auto alice = aliceThroughGate();
  const ListenerRegistration connection = followConnection(*alice);
  QList<QuerySnapshot> live;
  const ListenerRegistration listener = alice->listenQuery(
      payments_, &context_, [&](const QuerySnapshot& snapshot) { live.append(snapshot); }, {});
  // The listener's first snapshot and the single read must both be done before the gate shuts, so
  // both are in the cache.
  ASSERT_TRUE(processEventsUntil([&] { return live.size() == 1; }));
  EXPECT_EQ(await(alice->get("users", "alice")).data.value("email"), QVariant("alice@example.org"));
  ASSERT_TRUE(processEventsUntil([&] { return !states_.isEmpty(); }));
  EXPECT_FALSE(states_.last().offline);

  gate_.shut();
  // Shutting the gate must be reported as offline, with the time of last contact kept.
  ASSERT_TRUE(processEventsUntil([&] { return offlineNow(); }));
  EXPECT_TRUE(states_.last().lastContact.has_value());

  // The timer covers the cached reads and the failing write together.
  QElapsedTimer answered;
  answered.start();
  EXPECT_EQ(idsIn(await(alice->runQuery(payments_))), (QStringList{"p1", "p2"}));
  EXPECT_EQ(await(alice->get("users", "alice")).data.value("email"), QVariant("alice@example.org"));
  // Writes are not queued while offline: the future fails with unavailable and a French message
  // starting "Hors connexion".
  const auto failedWrite = alice->set("payments", "p3", {{"userId", "alice"}}, SetMode::Replace);
  try {
    await(failedWrite);
    ADD_FAILURE() << "the write went through";
  } catch (const CloudError& error) {
    EXPECT_EQ(error.code(), codes::kUnavailable);
    EXPECT_TRUE(error.message().startsWith("Hors connexion")) << error.message().toStdString();
  }
  // Nothing waited for the service, whose requests would wait seconds before failing.
  EXPECT_LT(answered.elapsed(), 1000);
  // A document never read before is not in the cache, so its read fails with unavailable instead
  // of returning an empty snapshot.
  EXPECT_EQ(errorCode([&] { await(alice->get("apartments", "never-read")); }), codes::kUnavailable);
  QList<QuerySnapshot> later;
  // A listener started while offline gets its first snapshot from the cache alone.
  const ListenerRegistration laterListener = alice->listenQuery(
      payments_, &context_, [&](const QuerySnapshot& snapshot) { later.append(snapshot); }, {});
  ASSERT_TRUE(processEventsUntil([&] { return later.size() == 1; }));
  EXPECT_EQ(idsIn(later.first()), (QStringList{"p1", "p2"}));

  gate_.open();
  // Allows up to 20 seconds for the client to report being back online.
  ASSERT_TRUE(processEventsUntil([&] { return !offlineNow(); }, 20s));
  await(owner_.set("payments", "p4", {{"userId", "alice"}}, SetMode::Replace));
  // A write made elsewhere after reconnecting must reach both listeners: the one from before the
  // outage and the one started during it.
  ASSERT_TRUE(processEventsUntil(
      [&] { return idsIn(live.last()).contains("p4") && idsIn(later.last()).contains("p4"); }));
  // p3 is absent, so the write refused while offline never reached the service.
  EXPECT_EQ(idsIn(await(owner_.runQuery(payments_))), (QStringList{"p1", "p2", "p4"}));
}

// A start without the service shows what the previous run received, and says since when.
TEST_F(CloudOfflineTest, TheCacheOutlivesTheClient) {
  seed();
  {
    const auto alice = aliceThroughGate();
    EXPECT_EQ(await(alice->runQuery(payments_)).documents.size(), 2);
  }
  // Shut before the second client exists, so its only source is what the first client left in the
  // folder.
  gate_.shut();
  const auto alice = aliceThroughGate();
  const ListenerRegistration connection = followConnection(*alice);
  QList<QuerySnapshot> live;
  const ListenerRegistration listener = alice->listenQuery(
      payments_, &context_, [&](const QuerySnapshot& snapshot) { live.append(snapshot); }, {});
  ASSERT_TRUE(processEventsUntil([&] { return !live.isEmpty() && offlineNow(); }));
  EXPECT_EQ(idsIn(live.first()), (QStringList{"p1", "p2"}));
  ASSERT_TRUE(states_.last().lastContact.has_value());
  // The reported last contact is the first client's, within a minute of now.
  EXPECT_LE(std::abs(states_.last().lastContact->seconds - Timestamp::now().seconds), 60);
  // While the service stays out of reach, no snapshot may follow the cached one.
  processEventsFor(500ms);
  EXPECT_EQ(live.size(), 1);
}

}  // namespace
}  // namespace corvane::platform::cloud::testing
