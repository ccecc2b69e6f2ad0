// The listen stream against the emulator: what a live query costs once its first snapshot is
// there, and how it comes through the service's restart.
#include <QObject>

#include <gtest/gtest.h>

#include <algorithm>

#include "FirestoreEmulator.h"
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

QVariantMap payment(int month) {
  return {{"userId", "alice"}, {"month", month}, {"amount", 1500.0}};
}

class CloudListenTest : public ::testing::Test {
 protected:
  void SetUp() override { FirestoreEmulator::instance().clear(); }

  ListenerRegistration listenToPayments(CloudDocumentDatabase& database) {
    return database.listenQuery(
        Query{"payments", {}, {}}.where("userId", "alice"), &context_,
        [this](const QuerySnapshot& snapshot) { snapshots_.append(snapshot); },
        [this](const CloudError& error) { errors_.append(error.code()); });
  }

  QObject context_;
  QList<QuerySnapshot> snapshots_;
  QStringList errors_;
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

}  // namespace
}  // namespace corvane::platform::cloud::testing
