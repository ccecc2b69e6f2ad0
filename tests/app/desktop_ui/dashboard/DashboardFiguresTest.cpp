/*
 * Checks the dashboard's calculations without any widgets: summarizeReceipts turns receipt
 * snapshots and a given "now" into six monthly revenue sums ending in the month of now, their
 * French month labels, a chart top, an all-time total and a recent list, and ownerCount counts
 * distinct apartment owners. Each test builds snapshots by hand with the helpers below, so fields
 * can be missing, oddly typed or unreadable. Each passes an explicit now, so the month window does
 * not depend on the clock.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "QtPrinters.h"
#include "desktop_ui/dashboard/DashboardFigures.h"
#include "platform/Value.h"
#include "records/RecordNames.h"

namespace corvane::app {
namespace {

using platform::DocumentSnapshot;

// Builds a local date and time; the default hour of noon keeps a plain date away from both month
// edges.
QDateTime local(int year, int month, int day, int hour = 12, int minute = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Wraps a moment as a platform Timestamp inside a QVariant, the form a stored createdAt takes.
QVariant stamp(const QDateTime& moment) {
  return QVariant::fromValue(platform::Timestamp::fromDateTime(moment));
}

// Builds an existing receipt snapshot whose id doubles as its receipt number; an invalid QVariant
// for the amount or date leaves that key out entirely, which is how the tests model missing
// fields.
DocumentSnapshot receipt(const QString& id, const QVariant& montant, const QVariant& createdAt) {
  QVariantMap data{{keys::kReceiptNumber, id}};
  if (montant.isValid()) data.insert(keys::kMontant, montant);
  if (createdAt.isValid()) data.insert(keys::kCreatedAt, createdAt);
  return DocumentSnapshot{id, true, data};
}

// Reads back only the y values of the six revenue points, in month order.
QList<qreal> sums(const ReceiptsSummary& summary) {
  QList<qreal> values;
  for (const QPointF& spot : summary.revenueSpots) values << spot.y();
  return values;
}

TEST(DashboardFiguresTest, JanuaryBucketsRunFromAugustAndLeaveOutTheEdgesOutsideThem) {
  const QList<DocumentSnapshot> receipts{
      receipt("july-last-minute", "100.00", stamp(local(2025, 7, 31, 23, 59))),
      receipt("august-first", "200.00", stamp(local(2025, 8, 1, 0, 0))),
      receipt("next-month", "400.00", stamp(local(2026, 2, 1, 0, 0))),
      receipt("six-back", "800.00", QStringLiteral("2025-07-15T10:00:00.000")),
      receipt("january", QVariant(1600.0), QStringLiteral("2026-01-02T08:00:00.000"))};
  // With now on 15 January 2026 the window runs August to January: the receipt one minute before
  // August, the February one and the July text date fall outside, so the buckets hold 200 and
  // 1600, while the total 3100 still adds all five receipts; the top is 1.2 × 1600 = 1920.
  const ReceiptsSummary summary = DashboardFigures::summarizeReceipts(receipts, local(2026, 1, 15));
  EXPECT_EQ(sums(summary), (QList<qreal>{200, 0, 0, 0, 0, 1600}));
  EXPECT_EQ(summary.totalRevenue, 3100);
  EXPECT_EQ(summary.monthLabels, (QStringList{"août", "sept.", "oct.", "nov.", "déc.", "janv."}));
  EXPECT_DOUBLE_EQ(summary.chartMaxY, 1.2 * 1600);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(summary.revenueSpots.at(i).x(), i);
}

TEST(DashboardFiguresTest, NoReceiptsGiveSixZeroMonthsEndingNowAndATopOf120) {
  // With nothing to sum every month is zero and the top is 120 rather than 1.2 × 0.
  const ReceiptsSummary summary = DashboardFigures::summarizeReceipts({}, local(2026, 12, 14));
  EXPECT_EQ(sums(summary), (QList<qreal>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(summary.monthLabels.last(), QStringLiteral("déc."));
  EXPECT_EQ(summary.monthLabels.first(), QStringLiteral("juil."));
  EXPECT_DOUBLE_EQ(summary.chartMaxY, 120);
  EXPECT_EQ(summary.totalRevenue, 0);
  EXPECT_TRUE(summary.recentReceipts.isEmpty());
}

TEST(DashboardFiguresTest, TheTopIsAFifthAboveTheLargestMonth) {
  const QList<DocumentSnapshot> receipts{receipt("a", "500", stamp(local(2026, 8, 3))),
                                         receipt("b", "1000.00", stamp(local(2026, 9, 3))),
                                         receipt("c", "2000.00", stamp(local(2026, 12, 1)))};
  const ReceiptsSummary summary =
      DashboardFigures::summarizeReceipts(receipts, local(2026, 12, 14));
  // Now is 14 December, so the buckets run July to December: August 500, September 1000, December
  // 2000; the top is 1.2 × 2000 = 2400.
  EXPECT_EQ(sums(summary), (QList<qreal>{0, 500, 1000, 0, 0, 2000}));
  EXPECT_DOUBLE_EQ(summary.chartMaxY, 2400);
}

TEST(DashboardFiguresTest, UnreadableAmountsCountZeroAndUnreadableDatesCountAsNow) {
  const QList<DocumentSnapshot> receipts{receipt("words", "douze", stamp(local(2026, 12, 1))),
                                         receipt("missing", QVariant(), stamp(local(2026, 12, 1))),
                                         receipt("infinite", "1e400", stamp(local(2026, 12, 1))),
                                         receipt("undated", "50.00", QVariant()),
                                         receipt("garbled", "25.00", QStringLiteral("bientôt"))};
  const ReceiptsSummary summary =
      DashboardFigures::summarizeReceipts(receipts, local(2026, 12, 14));
  // "douze", a missing amount and "1e400", which overflows a double, each add nothing; the undated
  // and the unparsable-dated receipts fall in the current month, so 50 + 25 = 75 lands in
  // December.
  EXPECT_EQ(summary.totalRevenue, 75);
  EXPECT_EQ(sums(summary).last(), 75);
}

TEST(DashboardFiguresTest, TheRecentListHoldsTheFiveNewestWithUndatedOnesFirst) {
  QList<DocumentSnapshot> receipts;
  for (int day = 1; day <= 5; ++day) {
    receipts << receipt(QStringLiteral("day%1").arg(day), "10", stamp(local(2026, 12, day)));
  }
  receipts << receipt("undated", "10", QVariant()) << receipt("garbled", "10", QString("x"));
  const ReceiptsSummary summary =
      DashboardFigures::summarizeReceipts(receipts, local(2026, 12, 14));
  QStringList ids;
  for (const QVariantMap& record : summary.recentReceipts) {
    ids << record.value(keys::kId).toString();
  }
  ASSERT_EQ(ids.size(), 5);
  // Both receipts without a usable date count as now and so sort before 5 December; their order
  // between themselves is not fixed, hence the set comparison.
  EXPECT_EQ(QSet<QString>(ids.begin(), ids.begin() + 2), (QSet<QString>{"undated", "garbled"}));
  // The dated ones follow newest first, and the list stops at five, dropping day1 and day2.
  EXPECT_EQ(ids.mid(2), (QStringList{"day5", "day4", "day3"}));
}

struct OwnersCase {
  const char* name;
  QList<QVariant> owners;  // invalid: no key at all
  int expected;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const OwnersCase& c, std::ostream* out) { *out << c.name; }

class OwnerCountTest : public testing::TestWithParam<OwnersCase> {};

TEST_P(OwnerCountTest, CountsDistinctNamesWithoutCaseOrBlanks) {
  QList<DocumentSnapshot> apartments;
  int n = 0;
  for (const QVariant& owner : GetParam().owners) {
    QVariantMap data;
    if (owner.isValid()) data.insert(keys::kProprietaire, owner);
    apartments << DocumentSnapshot{QString::number(++n), true, data};
  }
  EXPECT_EQ(DashboardFigures::ownerCount(apartments), GetParam().expected);
}

// Every entry reduces to the single owner Dupont: trimming and case folding merge the three
// spellings, and the blank, absent, null and "Non assigné" values are not counted.
const QList<QVariant> kOneOwner{"Dupont",
                                " dupont ",
                                "DUPONT",
                                "",
                                QVariant(),
                                QVariant::fromValue(nullptr),
                                QString::fromUtf8("Non assigné")};

// Lower-case "non assigné" counts as a second owner, so the unassigned value is matched with its
// case; the number 12 and the text "12" are one owner, while 12.5 is another.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnerCountTest,
    testing::Values(OwnersCase{"SameNameAndNoOwners", kOneOwner, 1},
                    OwnersCase{"UnassignedInLowerCaseIsAName",
                               kOneOwner + QList<QVariant>{QString::fromUtf8("non assigné")}, 2},
                    OwnersCase{"NumberByItsText", {qint64{12}, "12", QVariant(12.5)}, 2},
                    OwnersCase{"None", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::app
