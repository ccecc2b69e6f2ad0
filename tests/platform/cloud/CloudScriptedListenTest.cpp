// The listen stream against a scripted service, for what the emulator cannot be made to do: send
// a count of a target's documents that disagrees with the client's, take pings through a long
// silence.
#include <QElapsedTimer>
#include <QJsonDocument>

#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>

#include <atomic>

#include "FirestoreEmulator.h"
#include "ListenFixture.h"
#include "ScriptedListenService.h"
#include "TcpGate.h"
#include "Waiting.h"
#include "cloud/CloudDocumentDatabase.h"
#include "firestore/FirestoreValue.h"

namespace corvane::platform::cloud::testing {
namespace {

namespace v1 = google::firestore::v1;

using namespace std::chrono_literals;
using contract::idsIn;
using contract::processEventsFor;
using contract::processEventsUntil;

constexpr char kProjectId[] = "demo-corvane";

// A payment as the service sends it, its fields in the database's own encoding.
v1::Document storedPayment(const QString& id, int month) {
  v1::Document document;
  const QByteArray fields = QJsonDocument(firestore::encodeFields(payment(month))).toJson();
  google::protobuf::util::JsonStringToMessage(
      QStringLiteral(R"({"fields":%1})").arg(QString::fromUtf8(fields)).toStdString(), &document);
  document.set_name(QStringLiteral("projects/%1/databases/(default)/documents/payments/%2")
                        .arg(kProjectId, id)
                        .toStdString());
  document.mutable_update_time()->set_seconds(1'797'000'000 + month);
  return document;
}

v1::ListenResponse targetChange(v1::TargetChange::TargetChangeType type, int targetId,
                                const std::string& resumeToken = {}) {
  v1::ListenResponse response;
  v1::TargetChange* change = response.mutable_target_change();
  change->set_target_change_type(type);
  change->add_target_ids(targetId);
  change->set_resume_token(resumeToken);
  return response;
}

// Every target consistent: the point where the client delivers its snapshots.
v1::ListenResponse consistentPoint(const std::string& resumeToken) {
  v1::ListenResponse response;
  v1::TargetChange* change = response.mutable_target_change();
  change->set_target_change_type(v1::TargetChange::NO_CHANGE);
  change->set_resume_token(resumeToken);
  change->mutable_read_time()->set_seconds(1'797'000'100);
  return response;
}

// A target's whole result, up to the point where the service says it is consistent.
void sendResult(ListenExchange& exchange, int targetId, const QList<int>& months,
                const std::string& resumeToken) {
  exchange.send(targetChange(v1::TargetChange::ADD, targetId));
  for (const int month : months) {
    v1::ListenResponse response;
    *response.mutable_document_change()->mutable_document() =
        storedPayment(QStringLiteral("p%1").arg(month), month);
    response.mutable_document_change()->add_target_ids(targetId);
    exchange.send(response);
  }
  exchange.send(targetChange(v1::TargetChange::CURRENT, targetId, resumeToken));
  exchange.send(consistentPoint(resumeToken));
}

v1::ListenResponse existenceFilter(int targetId, int count) {
  v1::ListenResponse response;
  response.mutable_filter()->set_target_id(targetId);
  response.mutable_filter()->set_count(count);
  return response;
}

// A client of alice's through `host`, pinging as `keepalive` says.
std::unique_ptr<CloudDocumentDatabase> aliceAt(const QString& host,
                                               const ListenKeepalive& keepalive = {}) {
  CloudProject project;
  project.options.projectId = QString::fromLatin1(kProjectId);
  project.endpoints.firestore = host;
  project.keepalive = keepalive;
  return std::make_unique<CloudDocumentDatabase>(project, FirestoreEmulator::tokensFor("alice"));
}

using CloudScriptedListen = ListenFixture;

// The service's count of a target's documents disagrees with what the client holds (a removal
// that it could not tell, after a resume from an old point, say): the client listens to the
// target again from nothing, and the listener receives the result as it is now.
TEST_F(CloudScriptedListen, ACountThatDisagreesListensToTheTargetAgainFromNothing) {
  // The client holds p1 and p2; p2 is gone since, which the service tells by its count only.
  ScriptedListenService service([](ListenExchange& exchange) {
    const int targetId = exchange.next().add_target().target_id();
    sendResult(exchange, targetId, {1, 2}, "before");
    exchange.send(existenceFilter(targetId, 1));
    const v1::ListenRequest removal = exchange.next();
    exchange.send(targetChange(v1::TargetChange::REMOVE, removal.remove_target()));
    sendResult(exchange, exchange.next().add_target().target_id(), {1}, "after");
  });
  const auto alice = aliceAt(service.host());
  const ListenerRegistration registration = listenToPayments(*alice);

  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 2; }));
  processEventsFor(500ms);
  EXPECT_EQ(snapshots_.size(), 2);
  EXPECT_EQ(idsIn(snapshots_.first()), (QStringList{"p1", "p2"}));
  EXPECT_EQ(idsIn(snapshots_.last()), (QStringList{"p1"}));
  EXPECT_TRUE(errors_.isEmpty());

  const QList<v1::ListenRequest> requests = service.requests();
  ASSERT_EQ(requests.size(), 3);
  const v1::Target& first = requests[0].add_target();
  EXPECT_EQ(requests[1].remove_target(), first.target_id());
  const v1::Target& again = requests[2].add_target();
  EXPECT_TRUE(again.resume_token().empty());
  EXPECT_NE(again.target_id(), first.target_id());
  EXPECT_EQ(again.query().SerializeAsString(), first.query().SerializeAsString());
}

// A count that agrees costs nothing more: the target goes on as it is.
TEST_F(CloudScriptedListen, ACountThatAgreesLeavesTheTargetAsItIs) {
  ScriptedListenService service([](ListenExchange& exchange) {
    const int targetId = exchange.next().add_target().target_id();
    sendResult(exchange, targetId, {1, 2}, "before");
    exchange.send(existenceFilter(targetId, 2));
  });
  const auto alice = aliceAt(service.host());
  const ListenerRegistration registration = listenToPayments(*alice);

  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));
  processEventsFor(500ms);
  EXPECT_EQ(snapshots_.size(), 1);
  EXPECT_EQ(service.requests().size(), 1);
}

// A stream idle through many pings still pings: its connection dying silently then is noticed
// as soon as after the first ping, and the listener resumes on a new one.
TEST_F(CloudScriptedListen, PingsGoOnThroughALongSilence) {
  std::atomic<int> streams = 0;
  ScriptedListenService service([&streams](ListenExchange& exchange) {
    const v1::Target target = exchange.next().add_target();
    if (streams++ == 0) return sendResult(exchange, target.target_id(), {1}, "before");
    // Resumed: only what changed since.
    if (target.resume_token() == "before") sendResult(exchange, target.target_id(), {2}, "after");
  });
  TcpGate gate(service.port());
  constexpr ListenKeepalive kKeepalive{250ms, 1s};
  const auto alice = aliceAt(gate.host(), kKeepalive);
  const ListenerRegistration registration = listenToPayments(*alice);
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 1; }));
  processEventsFor(10 * kKeepalive.pingAfter);
  EXPECT_EQ(streams, 1);

  gate.stallConnections();
  QElapsedTimer stalled;
  stalled.start();
  // A ping's delay and timeout, then the first pause before a new stream, and the resume.
  const auto bound = kKeepalive.pingAfter + kKeepalive.pingTimeout + 2s;
  ASSERT_TRUE(processEventsUntil([&] { return snapshots_.size() == 2; }, bound))
      << "nothing after " << stalled.elapsed() << " ms";
  EXPECT_EQ(idsIn(snapshots_.last()), (QStringList{"p1", "p2"}));
  EXPECT_EQ(streams, 2);
  EXPECT_TRUE(errors_.isEmpty());
}

}  // namespace
}  // namespace corvane::platform::cloud::testing
