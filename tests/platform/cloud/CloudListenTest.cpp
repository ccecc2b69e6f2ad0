// The listen stream against the emulator: what a live query costs once its first snapshot is
// there, and how it comes through the service's restart and a connection that dies silently.
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>

#include "FirestoreEmulator.h"
#include "ListenFixture.h"
#include "TcpGate.h"
#include "Waiting.h"
#include "cloud/CloudDocumentDatabase.h"

namespace corvane::platform::cloud::testing {
namespace {

using namespace std::chrono_literals;
using contract::await;
using contract::idsIn;
using contract::processEventsFor;
using contract::processEventsUntil;

// Long enough for a poll of any kind to show; the benchmark measures a whole idle hour.
constexpr auto kIdle = 2s;

class CloudListenTest : public ListenFixture {
 protected:
  void SetUp() override { FirestoreEmulator::instance().clear(); }
};

TEST_F(CloudListenTest, AfterTheFirstSnapshotOnlyTheChangedDocumentsArrive) {
  FirestoreEmulator& emulator = FirestoreEmulator::instance();
  CloudDocumentDatabase owner(emulator.project(), FirestoreEmulator::ownerTokens());
  CloudDocumentDatabase alice(emulator.project(), FirestoreEmulator::tokensFor("alice"));
  constexpr int kSeeded = 24;
  for (int month = 0; month < kSeeded; ++month) {
    await(owner.set("payments", QStringLiteral("p%1").arg(month, 2, 10, QLatin1Char('0')),
                    payment(month), SetMode::Replace));
  }
  await(owner.set("payments", "other", {{"userId", "bob"}}, SetMode::Replace));

  const ListenerRegistration registration = listenToPayments(alice);
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));
  EXPECT_EQ(snapshots_.first().documents.size(), kSeeded);
  EXPECT_EQ(alice.listenStatistics().documentsReceived, quint64(kSeeded));
  EXPECT_EQ(alice.listenStatistics().documentsChanged, quint64(kSeeded));

  processEventsFor(kIdle);
  EXPECT_EQ(snapshots_.size(), 1);
  EXPECT_EQ(alice.listenStatistics().documentsReceived, quint64(kSeeded));

  await(owner.set("payments", "new", payment(30), SetMode::Replace));
  await(owner.update("payments", "p03", {{"amount", 1600.0}}));
  ASSERT_TRUE(processEventsUntil([&] {
    const QList<DocumentSnapshot>& documents = snapshots_.last().documents;
    return std::any_of(documents.begin(), documents.end(), [](const DocumentSnapshot& document) {
      return document.id == "p03" && document.data.value("amount") == QVariant(1600.0);
    });
  }));
  EXPECT_EQ(snapshots_.last().documents.size(), kSeeded + 1);
  EXPECT_TRUE(idsIn(snapshots_.last()).contains("new"));
  // The emulator sends the whole result again after each change; of it, only what changed
  // is new to the client.
  EXPECT_EQ(alice.listenStatistics().documentsChanged, quint64(kSeeded + 2));
  EXPECT_TRUE(errors_.isEmpty());
}

// The service goes away and comes back with its documents, changed meanwhile: the listener
// resumes, and what changed arrives once, nothing twice.
TEST_F(CloudListenTest, AListenerResumesAfterTheServiceRestarts) {
  const std::unique_ptr<FirestoreEmulator> emulator = FirestoreEmulator::startedAlone();
  TcpGate gate(emulator->port());
  CloudProject throughGate = emulator->project();
  throughGate.endpoints.firestore = gate.host();
  CloudDocumentDatabase owner(emulator->project(), FirestoreEmulator::ownerTokens());
  CloudDocumentDatabase alice(throughGate, FirestoreEmulator::tokensFor("alice"));
  await(owner.set("payments", "p1", payment(1), SetMode::Replace));
  await(owner.set("payments", "p2", payment(2), SetMode::Replace));
  const ListenerRegistration registration = listenToPayments(alice);
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));

  // The gate keeps the listener away until the changes are made, whatever its pauses.
  gate.shut();
  emulator->restart([] { processEventsFor(1s); });
  await(owner.set("payments", "p3", payment(3), SetMode::Replace));
  await(owner.remove("payments", "p1"));
  gate.open();
  ASSERT_TRUE(processEventsUntil(
      [&] {
        return idsIn(snapshots_.last()) == QStringList{"p2", "p3"};
      },
      30s));
  processEventsFor(kIdle);

  EXPECT_EQ(snapshots_.size(), 2);
  EXPECT_EQ(idsIn(snapshots_.first()), (QStringList{"p1", "p2"}));
  EXPECT_TRUE(errors_.isEmpty());
}

// The connection goes on at both ends but carries nothing more (a Wi-Fi change, a NAT that forgot
// the flow): the stream's pings find it dead, the shell says the service is out of reach for the
// moment, and the listener resumes on a new connection with what changed meanwhile, once.
TEST_F(CloudListenTest, AListenerResumesOnANewConnectionWhenItsConnectionDiesSilently) {
  FirestoreEmulator& emulator = FirestoreEmulator::instance();
  TcpGate gate(emulator.port());
  CloudProject throughGate = emulator.project();
  throughGate.endpoints.firestore = gate.host();
  // Short pings, which the emulator refuses from the second on a silent connection (see
  // FirestoreEmulator::project()): the stall comes before the first, and the test is over before
  // the new connection's second; a scripted service shows that pings go on through a silence.
  constexpr ListenKeepalive kKeepalive{2s, 1s};
  throughGate.keepalive = kKeepalive;
  CloudDocumentDatabase owner(emulator.project(), FirestoreEmulator::ownerTokens());
  CloudDocumentDatabase alice(throughGate, FirestoreEmulator::tokensFor("alice"));
  QList<ConnectionState> states;
  const ListenerRegistration connection = alice.listenConnection(
      &context_, [&](const ConnectionState& state) { states.append(state); });
  await(owner.set("payments", "p1", payment(1), SetMode::Replace));
  const ListenerRegistration registration = listenToPayments(alice);
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));

  gate.stallConnections();
  QElapsedTimer stalled;
  stalled.start();
  await(owner.set("payments", "p2", payment(2), SetMode::Replace));
  // A ping's delay and timeout, then the first pause before a new stream, and the resume.
  const auto bound = kKeepalive.pingAfter + kKeepalive.pingTimeout + 2s;
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 2; }, bound))
      << "nothing after " << stalled.elapsed() << " ms";
  EXPECT_EQ(idsIn(snapshots_.last()), (QStringList{"p1", "p2"}));
  processEventsFor(500ms);

  EXPECT_EQ(snapshots_.size(), 2);
  EXPECT_EQ(alice.listenStatistics().documentsChanged, 2u);
  EXPECT_EQ(std::count_if(states.begin(), states.end(),
                          [](const ConnectionState& state) { return state.offline; }),
            1);
  ASSERT_FALSE(states.isEmpty());
  EXPECT_FALSE(states.last().offline);
  EXPECT_TRUE(errors_.isEmpty());
}

}  // namespace
}  // namespace corvane::platform::cloud::testing
