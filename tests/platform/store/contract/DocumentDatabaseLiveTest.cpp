/*
 * Checks live queries and live documents on account A's client. The first snapshot must arrive
 * asynchronously on the context's thread, and each change to the result must bring exactly one
 * snapshot. Unchanged results bring none, the query's sort order is kept, and nothing is delivered
 * once the registration or its context is gone. A refused listener gets one error, and so does
 * each listener after the signed-in user changes. SetUp seeds payment p1 for A and sets payments_,
 * the query that listenToOwnPayments listens to, collecting into snapshots_ and errors_.
 */
#include <QThread>

#include <functional>

#include "DocumentDatabaseContract.h"

namespace corvane::platform::contract {

using namespace std::chrono_literals;

void LiveUpdates::SetUp() {
  DocumentDatabaseContract::SetUp();
  a_ = userId(Account::A);
  payments_ = Query{"payments", {}, {}}.where("userId", a_);
  await(admin().set("payments", "p1", {{"userId", a_}, {"montant", "10.00"}}, SetMode::Replace));
}

ListenerRegistration LiveUpdates::listenToOwnPayments(QObject* context) {
  return client().listenQuery(
      payments_, context, [this](const QuerySnapshot& snapshot) { snapshots_.append(snapshot); },
      [this](const CloudError& error) { errors_.append(error.code()); });
}

namespace {

TEST_P(LiveUpdates, FirstSnapshotArrivesAsynchronouslyOnTheContextThread) {
  QThread* handlerThread = nullptr;
  const ListenerRegistration registration =
      client().listenQuery(payments_, &context_,
                           [&](const QuerySnapshot& snapshot) {
                             handlerThread = QThread::currentThread();
                             snapshots_.append(snapshot);
                           },
                           {});
  // Registering delivers nothing by itself; the first snapshot comes only once the event loop
  // runs.
  EXPECT_TRUE(snapshots_.isEmpty());
  ASSERT_TRUE(processEventsUntil([&] { return !snapshots_.isEmpty(); }));
  EXPECT_EQ(idsOf(snapshots_.first()), QStringList{"p1"});
  EXPECT_EQ(snapshots_.first().documents.first().data.value("montant"), QVariant("10.00"));
  // The handler ran on the thread of context_, which is the test thread.
  EXPECT_EQ(handlerThread, context_.thread());
}

TEST_P(LiveUpdates, AWriteThatChangesTheResultBringsOneSnapshot) {
  const ListenerRegistration registration = listenToOwnPayments(&context_);
  // The initial snapshot, holding p1, counts as the first.
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));

  await(client().set("payments", "p2", {{"userId", a_}}, SetMode::Replace));
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 2; }));
  EXPECT_EQ(idsOf(snapshots_.last()), (QStringList{"p1", "p2"}));

  await(client().update("payments", "p1", {{"montant", "12.00"}}));
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 3; }));
  EXPECT_EQ(snapshots_.last().documents.first().data.value("montant"), QVariant("12.00"));

  // Rewriting the same content and writing elsewhere leave the result as it is.
  await(client().update("payments", "p1", {{"montant", "12.00"}}));
  await(client().set("apartments", "a", {{"userId", a_}}, SetMode::Replace));
  // Processing events for 300 ms gives any stray snapshot time to arrive before the count is
  // checked.
  processEventsFor(300ms);
  EXPECT_EQ(snapshots_.size(), 3);
  EXPECT_TRUE(errors_.isEmpty());
}

TEST_P(LiveUpdates, SnapshotsKeepTheQueryOrderAsDocumentsComeAndGo) {
  // tie (7.0) and m3 (7) are equal numbers and both come before m0 (5) and m2 (1); m1 (9) drops
  // out once its type changes.
  const Query recent = payments_.where("type", "mois").orderByDescending("at");
  const ListenerRegistration registration = client().listenQuery(
      recent, &context_, [this](const QuerySnapshot& s) { snapshots_.append(s); }, {});
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));
  EXPECT_TRUE(snapshots_.last().documents.isEmpty());
  const int at[] = {5, 9, 1, 7};
  for (int i = 0; i < 4; ++i) {
    await(client().set("payments", QStringLiteral("m%1").arg(i),
                       {{"userId", a_}, {"type", "mois"}, {"at", at[i]}}, SetMode::Replace));
  }
  await(client().set("payments", "tie", {{"userId", a_}, {"type", "mois"}, {"at", 7.0}},
                     SetMode::Replace));
  await(client().update("payments", "m1", {{"type", "periode"}}));  // leaves the result
  // Seven snapshots: the initial empty one, one for each creation of m0 to m3 and tie, and one
  // when m1 leaves.
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 7; }));
  EXPECT_EQ(idsOf(snapshots_.last()), (QStringList{"tie", "m3", "m0", "m2"}));
  // The live result must equal what a one-shot query returns.
  EXPECT_EQ(idsOf(snapshots_.last()), idsOf(client(), recent));
}

TEST_P(LiveUpdates, LiveDocumentFollowsCreationChangeAndDeletion) {
  QList<DocumentSnapshot> seen;
  const ListenerRegistration registration = client().listenDocument(
      "users", a_, &context_, [&](const DocumentSnapshot& snapshot) { seen.append(snapshot); }, {});
  ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 1; }));
  // A missing document still yields a snapshot, with exists false and the requested id.
  EXPECT_FALSE(seen.last().exists);
  EXPECT_EQ(seen.last().id, a_);

  await(client().set("users", a_, {{"email", "a@b.c"}}, SetMode::Replace));
  ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen.last().data.value("email"), QVariant("a@b.c"));

  // The accounting write does not touch the listened document, so the next snapshot is the
  // deletion.
  await(client().set("accounting", a_, {{"2025", QVariantMap{}}}, SetMode::Replace));
  await(client().remove("users", a_));
  ASSERT_TRUE(processEventsUntil([&] { return seen.size() == 3; }));
  EXPECT_FALSE(seen.last().exists);
}

TEST_P(LiveUpdates, NoDeliveryAfterTheRegistrationOrTheContextIsGone) {
  auto context = std::make_unique<QObject>();
  ListenerRegistration registration = listenToOwnPayments(context.get());
  QList<QuerySnapshot> secondSnapshots;
  ListenerRegistration second = client().listenQuery(
      payments_, &context_, [&](const QuerySnapshot& s) { secondSnapshots.append(s); }, {});
  ASSERT_TRUE(
      processEventsUntil([&] { return snapshots_.size() == 1 && secondSnapshots.size() == 1; }));

  // A change is queued for both; then the first context goes and the second registration ends.
  await(client().set("payments", "p2", {{"userId", a_}}, SetMode::Replace));
  context.reset();
  second.remove();
  await(client().set("payments", "p3", {{"userId", a_}}, SetMode::Replace));
  processEventsFor(300ms);
  // Neither listener may get past its first snapshot, despite the writes of p2 and p3.
  EXPECT_EQ(snapshots_.size(), 1);
  EXPECT_EQ(secondSnapshots.size(), 1);
}

TEST_P(LiveUpdates, HandlersRunOnTheThreadOfTheirContext) {
  QThread thread;
  thread.start();
  QObject context;
  context.moveToThread(&thread);
  // Atomic because the handler writes it from the worker thread while the test thread polls it.
  std::atomic<QThread*> handlerThread = nullptr;
  ListenerRegistration registration = client().listenQuery(
      payments_, &context, [&](const QuerySnapshot&) { handlerThread = QThread::currentThread(); },
      {});
  ASSERT_TRUE(processEventsUntil([&] { return handlerThread != nullptr; }));
  EXPECT_EQ(handlerThread, &thread);
  registration.remove();
  thread.quit();
  thread.wait();
}

TEST_P(LiveUpdates, ARefusedListenerGetsItsErrorOnce) {
  const ListenerRegistration registration = client().listenQuery(
      Query{"payments", {}, {}}, &context_,
      [this](const QuerySnapshot& s) { snapshots_.append(s); },
      [this](const CloudError& error) { errors_.append(error.code()); });
  // Querying all payments without the userId filter is refused.
  ASSERT_TRUE(processEventsUntil([&] { return !errors_.isEmpty(); }));
  await(client().set("payments", "p2", {{"userId", a_}}, SetMode::Replace));
  processEventsFor(300ms);
  // A later write that the query would match brings neither a second error nor any snapshot.
  EXPECT_EQ(errors_, QStringList{codes::kPermissionDenied});
  EXPECT_TRUE(snapshots_.isEmpty());
}

// Firestore's emulator now and then answers a write made while a listen stream is being cancelled
// with its own "call already cancelled" error, the write having been made (a fault of the
// emulator's fan-out that the service does not have). The writes here set whole documents, so
// making one again changes nothing else.
void writeAsTheStreamCloses(const std::function<QFuture<void>()>& write) {
  // Retries once and only on the cancelled code; any other error, or a second failure, propagates.
  try {
    await(write());
  } catch (const CloudError& error) {
    if (error.code() != QLatin1String(codes::kCancelled)) throw;
    await(write());
  }
}

// After a sign-out or another user's sign-in, what the previous user started listening to
// delivers nothing more and fails once with permission-denied.
TEST_P(LiveUpdates, ListenersFollowTheSignedInUser) {
  const struct {
    const char* name;
    std::function<void(StoreBackend&)> change;
  } cases[] = {
      {"sign-out", [](StoreBackend& backend) { backend.signOut(Account::A); }},
      {"another user's sign-in",
       [](StoreBackend& backend) { backend.signIn(Account::A, Account::B); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case first signs A back in as A, since the previous case signed A out or switched the
    // account.
    backend().signIn(Account::A, Account::A);
    snapshots_.clear();
    errors_.clear();
    QList<DocumentSnapshot> profiles;
    QStringList profileErrors;
    const ListenerRegistration query = listenToOwnPayments(&context_);
    const ListenerRegistration profile = client().listenDocument(
        "users", a_, &context_, [&](const DocumentSnapshot& s) { profiles.append(s); },
        [&](const CloudError& error) { profileErrors.append(error.code()); });
    ASSERT_TRUE(processEventsUntil([&] { return !snapshots_.isEmpty() && !profiles.isEmpty(); }));

    // The change happens after both listeners have their first snapshot, and the admin writes then
    // touch both of the listened results.
    c.change(backend());
    writeAsTheStreamCloses([&] {
      return admin().set("payments", "later", {{"userId", a_}}, SetMode::Replace);
    });
    writeAsTheStreamCloses([&] {
      return admin().set("users", a_, {{"email", "a@example.org"}}, SetMode::Replace);
    });
    // Each listener must fail once with permission-denied and deliver nothing more.
    EXPECT_TRUE(processEventsUntil([&] { return !errors_.isEmpty() && !profileErrors.isEmpty(); }));
    processEventsFor(300ms);
    EXPECT_EQ(snapshots_.size(), 1);
    EXPECT_EQ(profiles.size(), 1);
    EXPECT_EQ(errors_, QStringList{codes::kPermissionDenied});
    EXPECT_EQ(profileErrors, QStringList{codes::kPermissionDenied});
    // Cleanup, so the next case's listeners start from the same data.
    await(admin().remove("payments", "later"));
    await(admin().remove("users", a_));
  }
}

}  // namespace
}  // namespace corvane::platform::contract
