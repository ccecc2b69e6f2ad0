/*
 * Works out the dashboard's numbers from database snapshots: a count of distinct owners and, from
 * the receipts, a total, the five newest and six monthly sums with French month labels and a chart
 * top. Each receipt is read once into its amount, instant and month index; the newest are then
 * picked by a partial sort over indices, and the sums become chart points.
 */
#include "desktop_ui/dashboard/DashboardFigures.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

#include "records/Amount.h"
#include "records/LoadedRecords.h"
#include "records/RecordDate.h"
#include "records/RecordNames.h"

namespace corvane::app {

namespace {

constexpr int kMonths = 6;
constexpr int kRecentCount = 5;
// The chart top is 1.2 × the largest monthly sum but never below 1.2 × 100 = 120, so an all-zero
// series still has a scale.
constexpr double kSmallestTop = 100;
constexpr double kHeadroom = 1.2;

// Year and month as one comparable number, e.g. March 2024 gives 202403.
int bucketKey(const QDate& date) { return date.year() * 100 + date.month(); }

double amountOf(const QVariantMap& receipt) {
  return Amount::parseOrZero(receipt.value(keys::kMontant));
}

}  // namespace

int DashboardFigures::ownerCount(const QList<platform::DocumentSnapshot>& apartments) {
  static const QString kUnassigned = QStringLiteral("Non assigné");
  QSet<QString> owners;
  for (const platform::DocumentSnapshot& apartment : apartments) {
    const QVariant owner = apartment.data.value(keys::kProprietaire);
    if (!owner.isValid() || owner.isNull()) continue;
    const QString name = platform::textForm(owner).trimmed();
    if (name.isEmpty() || name == kUnassigned) continue;
    // Lowercased so that "ABC" and " abc " count once; the trimmed name in its own case is what is
    // compared with "Non assigné".
    owners.insert(name.toLower());
  }
  return static_cast<int>(owners.size());
}

ReceiptsSummary DashboardFigures::summarizeReceipts(
    const QList<platform::DocumentSnapshot>& receipts, const QDateTime& now) {
  ReceiptsSummary summary;
  const QDate thisMonth(now.date().year(), now.date().month(), 1);
  QList<QDate> months;
  // Oldest first: back runs 5 down to 0, so months[0] is the first day of five months before now
  // and months[5] that of the month of now.
  for (int back = kMonths - 1; back >= 0; --back) months << thisMonth.addMonths(-back);
  // Local month starts as instants, so that a timestamp finds its month by comparisons alone.
  std::vector<qint64> starts;
  for (const QDate& month : months)
    starts.push_back(QDateTime(month, QTime(0, 0)).toMSecsSinceEpoch());
  // A seventh start, the next month's, closes the last bucket so that instants from next month on
  // fall outside.
  starts.push_back(QDateTime(thisMonth.addMonths(1), QTime(0, 0)).toMSecsSinceEpoch());
  const auto monthIndex = [&](qint64 instant) {
    const auto after = std::upper_bound(starts.begin(), starts.end(), instant);
    // upper_bound finds the first start after the instant and the one before it is its month;
    // index -1 (before the oldest start) and 6 (next month or later) both give -1, no bucket.
    const auto index = after - starts.begin() - 1;
    return index >= 0 && index < kMonths ? static_cast<int>(index) : -1;
  };

  std::vector<double> sums(kMonths, 0.0);
  std::vector<qint64> dates;
  dates.reserve(static_cast<std::size_t>(receipts.size()));
  for (const platform::DocumentSnapshot& receipt : receipts) {
    const double amount = amountOf(receipt.data);
    const QVariant createdAt = receipt.data.value(keys::kCreatedAt);
    qint64 instant = 0;
    int month = -1;
    if (platform::isTimestamp(createdAt)) {
      instant = createdAt.value<platform::Timestamp>().toMSecsSinceEpoch();
      month = monthIndex(instant);
    } else {
      // Zoned text reads as a UTC date and time, whose own year and month name its bucket.
      const QDateTime date = RecordDate::parse(createdAt, now);
      instant = date.toMSecsSinceEpoch();
      const qsizetype found = std::find_if(months.cbegin(), months.cend(),
                                           [&](const QDate& start) {
                                             return bucketKey(start) == bucketKey(date.date());
                                           }) -
                              months.cbegin();
      // find_if gives the end, index 6, when no month matches, which becomes -1.
      month = found < kMonths ? static_cast<int>(found) : -1;
    }
    dates.push_back(instant);
    // Every receipt counts in the total, even one whose month lies outside the six.
    summary.totalRevenue += amount;
    if (month >= 0) sums[static_cast<std::size_t>(month)] += amount;
  }

  // Sorting indices by the dates read above keeps the order consistent: a date read inside the
  // comparator could move between two comparisons.
  std::vector<qsizetype> order(dates.size());
  std::iota(order.begin(), order.end(), 0);
  // Five, or fewer when there are fewer receipts, so the partial sort never reaches past the end.
  const auto recentEnd =
      order.begin() +
      std::min<std::ptrdiff_t>(kRecentCount, static_cast<std::ptrdiff_t>(order.size()));
  // Newest first by descending instant; receipts with equal instants come out in no set order.
  std::partial_sort(order.begin(), recentEnd, order.end(), [&dates](qsizetype a, qsizetype b) {
    return dates[static_cast<std::size_t>(a)] > dates[static_cast<std::size_t>(b)];
  });
  for (auto it = order.begin(); it != recentEnd; ++it) {
    summary.recentReceipts << LoadedRecords::withId(receipts.at(*it));
  }

  const QLocale french(QLocale::French, QLocale::France);
  double largest = kSmallestTop;
  for (int i = 0; i < kMonths; ++i) {
    const double sum = sums[static_cast<std::size_t>(i)];
    summary.revenueSpots << QPointF(i, sum);
    summary.monthLabels << french.toString(months.at(i), QStringLiteral("MMM"));
    largest = std::max(largest, sum);
  }
  summary.chartMaxY = kHeadroom * largest;
  return summary;
}

QString DashboardFigures::amountText(double amount) {
  return Amount::twoDecimals(amount) + QStringLiteral(" Dh");
}

}  // namespace corvane::app
