// What the dashboard's five live queries cost on the cloud backend, against Google's Firestore
// emulator behind a gate that counts the bytes: the seeded building's first snapshots, an idle
// period (--idle-minutes, 10 by default) scaled to an hour, and one payment with its receipt
// added by a second client. Prints its figures; run by run-listen-bench.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <cstdio>
#include <functional>

#include "FirestoreEmulator.h"
#include "TcpGate.h"
#include "Waiting.h"
#include "cloud/CloudDocumentDatabase.h"
#include "records/ApartmentRecord.h"
#include "records/PaymentRecord.h"
#include "records/ReceiptRecord.h"
#include "records/RecordNames.h"

namespace {

using namespace corvane;
using namespace std::chrono_literals;
using app::collections::kApartments;
using app::collections::kAppConfig;
using app::collections::kPayments;
using app::collections::kReceipts;
using platform::cloud::CloudDocumentDatabase;
using platform::cloud::testing::FirestoreEmulator;
using platform::cloud::testing::TcpGate;
using platform::contract::await;

// With kYears this seeds 50 × 3 × 12 = 1800 payments and as many receipts, the totals that the
// first-snapshot wait in main expects from the receipts and payments listeners.
constexpr int kApartmentCount = 50;
constexpr int kYears = 3;
const QString kUser = QStringLiteral("syndic");

// Each field is a running total since the dashboard client started, so a phase's share is the
// difference of two readings taken with since.
struct Counts {
  quint64 documents = 0;  // sent by the service
  quint64 changed = 0;    // new or changed to a target: what the service bills
  quint64 bytes = 0;      // through the gate, both clients' requests excluded
};

// Takes both sources at one moment: the database's listen statistics for documents, and the gate's
// tally for bytes.
Counts countsOf(const CloudDocumentDatabase& database, const TcpGate& gate) {
  const auto statistics = database.listenStatistics();
  return {statistics.documentsReceived, statistics.documentsChanged, gate.bytesFromService()};
}

// Field by field subtraction of unsigned totals, so `now` must be read after `before`; otherwise
// the result wraps around instead of going negative.
Counts since(const Counts& now, const Counts& before) {
  return {now.documents - before.documents, now.changed - before.changed, now.bytes - before.bytes};
}

// The label is padded to 44 columns so the figures of every line stay aligned; the casts match
// %llu wherever quint64 is a different type.
void print(const char* what, const Counts& counts) {
  std::printf("%-44s %8llu documents sent, %8llu billed, %10llu bytes\n", what,
              static_cast<unsigned long long>(counts.documents),
              static_cast<unsigned long long>(counts.changed),
              static_cast<unsigned long long>(counts.bytes));
}

// A payment and its receipt as the payment sheet stores them.
void addPaymentWithReceipt(CloudDocumentDatabase& database, const QString& apartmentId,
                           const QVariantMap& apartment, int month, int year) {
  // One timestamp serves the payment, the receipt number and both receipt dates, so the two
  // records agree.
  const platform::Timestamp now = platform::Timestamp::now();
  // The month is zero-padded to two digits: month 1 gives "01".
  const app::PaymentEntry entry{apartmentId,
                                "1500.00",
                                QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')),
                                QString::number(year),
                                {},
                                {},
                                "mois",
                                "Espèces"};
  // The payment is awaited first because the receipt's source needs the id the database gives it.
  const QString paymentId =
      await(database.add(kPayments, app::PaymentRecord::asAdded(entry, kUser, now)));
  const app::ReceiptSource source{
      app::ReceiptRecord::receiptNumber(now), paymentId, apartment, {}, now, now};
  await(database.add(kReceipts, app::ReceiptRecord::asAdded(entry, kUser, source)));
}

// Runs before the gate exists and through the owner's direct connection, so none of this traffic
// shows in the gate's byte count; it makes 1 + 50 + 1800 + 1800 awaited writes, one after the
// other.
void seedBuilding(CloudDocumentDatabase& owner) {
  await(owner.set(kAppConfig, "general", {{"latestVersion", "1.0.0"}}, platform::SetMode::Replace));
  for (int number = 1; number <= kApartmentCount; ++number) {
    // The second field groups apartments by five: numbers 1 to 5 give "0", 6 to 10 give "1".
    const app::ApartmentFields fields{QString::number(number),
                                      QString::number((number - 1) / 5),
                                      "80",
                                      QStringLiteral("Propriétaire %1").arg(number),
                                      {},
                                      {},
                                      "1500",
                                      {}};
    const QVariantMap apartment =
        app::ApartmentRecord::asAdded(fields, kUser, platform::Timestamp::now());
    const QString id = await(owner.add(kApartments, apartment));
    // The years 2023, 2024 and 2025, twelve months each.
    for (int year = 2023; year < 2023 + kYears; ++year) {
      for (int month = 1; month <= 12; ++month)
        addPaymentWithReceipt(owner, id, apartment, month, year);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // Each figure shows as it is measured, also when the output goes to a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int idleMinutes = 10;
  const QStringList arguments = application.arguments();
  // The flag is used only when a value follows it; text that is not a number makes toInt return 0,
  // and the scaling below then divides by 1.
  if (const int at = arguments.indexOf("--idle-minutes"); at >= 0 && at + 1 < arguments.size()) {
    idleMinutes = arguments.at(at + 1).toInt();
  }

  FirestoreEmulator& emulator = FirestoreEmulator::instance();
  // The owner talks to the emulator directly; only the dashboard below goes through the gate.
  CloudDocumentDatabase owner(emulator.project(), FirestoreEmulator::ownerTokens());
  QElapsedTimer clock;
  clock.start();
  seedBuilding(owner);
  std::printf("seeded %d apartments with %d years of monthly payments and receipts in %.1f s\n",
              kApartmentCount, kYears, clock.elapsed() / 1000.0);

  TcpGate gate(emulator.port());
  // A copy of the project, so pointing its endpoint at the gate leaves the owner's connection
  // unchanged.
  auto project = emulator.project();
  project.endpoints.firestore = gate.host();
  CloudDocumentDatabase dashboard(project, FirestoreEmulator::tokensFor(kUser));
  QObject context;
  int apartments = 0, owners = 0, receipts = 0, payments = 0, general = 0;
  const auto mine = [](const QString& collection) {
    return platform::Query{collection, {}, {}}.where(app::keys::kUserId, kUser);
  };
  // Each snapshot replaces the count rather than adding to it, so the int holds the size of the
  // latest result set; the referenced locals live until main returns, as the listeners do.
  const auto counter = [](int& count) {
    return [&count](const platform::QuerySnapshot& snapshot) {
      count = int(snapshot.documents.size());
    };
  };
  clock.restart();
  // The apartments query is listened to twice, once per dashboard use, making five subscriptions;
  // the registrations stay in this array for the rest of main.
  const platform::ListenerRegistration subscriptions[] = {
      dashboard.listenQuery(mine(kApartments), &context, counter(apartments), {}),
      dashboard.listenQuery(mine(kApartments), &context, counter(owners), {}),
      dashboard.listenQuery(mine(kReceipts), &context, counter(receipts), {}),
      dashboard.listenQuery(mine(kPayments), &context, counter(payments), {}),
      dashboard.listenDocument(kAppConfig, "general", &context,
                               [&](const platform::DocumentSnapshot&) { ++general; }, {})};
  const int seededPayments = kApartmentCount * kYears * 12;
  // Waits up to five minutes until the receipts and payments listeners report all 1800 records and
  // the apartments, owners and configuration listeners have reported at all.
  if (!platform::contract::processEventsUntil(
          [&] {
            return apartments && owners && receipts == seededPayments &&
                   payments == seededPayments && general;
          },
          5min)) {
    std::fprintf(stderr, "the first snapshots did not come\n");
    return 1;
  }
  // Read only after the wait, so these totals cover the whole first load.
  const Counts first = countsOf(dashboard, gate);
  std::printf("first snapshots in %.2f s\n", clock.elapsed() / 1000.0);
  print("first snapshots of the five subscriptions", first);

  platform::contract::processEventsFor(std::chrono::minutes(idleMinutes));
  const Counts idle = since(countsOf(dashboard, gate), first);
  print(qPrintable(QStringLiteral("idle for %1 min").arg(idleMinutes)), idle);
  // Scale factor to an hour: 10 idle minutes give 6.0, 15 give 4.0; the max keeps a zero or
  // negative value from dividing by zero.
  const double perHour = 60.0 / std::max(idleMinutes, 1);
  print("idle hour (scaled)", {quint64(idle.documents * perHour), quint64(idle.changed * perHour),
                               quint64(idle.bytes * perHour)});

  // A fresh reading, so the write's figures exclude anything counted since the idle phase ended.
  const Counts beforeWrite = countsOf(dashboard, gate);
  QVariantMap apartment = await(owner.runQuery(mine(kApartments))).documents.first().data;
  clock.restart();
  // Month 1 of 2026, outside the seeded years, so each listener's count rises by exactly one.
  addPaymentWithReceipt(owner, "bench", apartment, 1, 2026);
  // Time spent on the two awaited writes; the print below subtracts it to show only the delay
  // after they completed.
  const qint64 written = clock.elapsed();
  platform::contract::processEventsUntil(
      [&] { return receipts == seededPayments + 1 && payments == seededPayments + 1; }, 30s);
  std::printf("a payment and its receipt from a second client: shown %lld ms after the writes\n",
              static_cast<long long>(clock.elapsed() - written));
  print("one payment and its receipt added", since(countsOf(dashboard, gate), beforeWrite));
  return 0;
}
