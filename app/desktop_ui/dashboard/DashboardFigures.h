#pragma once
// The dashboard's figures worked out from its live snapshots, without pixels.

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QVariantMap>

#include "platform/DocumentDatabase.h"

namespace corvane::app {

// What one receipts snapshot gives the dashboard.
struct ReceiptsSummary {
  double totalRevenue = 0;
  // The five newest receipts (fewer when there are fewer), newest first, each with its "id".
  QList<QVariantMap> recentReceipts;
  // The six monthly sums, x = 0 (five months before now) … 5 (the month of now).
  QList<QPointF> revenueSpots;
  // "MMM" of fr_FR for each of the six months, oldest first.
  QStringList monthLabels;
  // 1.2 × the largest monthly sum, at least 120.
  double chartMaxY = 120;
};

class DashboardFigures {
 public:
  DashboardFigures() = delete;

  // Distinct owner names among the apartments: trimmed, compared without letter case; absent,
  // null, blank and exactly "Non assigné" are no owner.
  static int ownerCount(const QList<platform::DocumentSnapshot>& apartments);
  // Totals, the recent list and the six-month series of all the user's receipts. Each receipt's
  // date is read once, with `now` standing for every unreadable one.
  static ReceiptsSummary summarizeReceipts(const QList<platform::DocumentSnapshot>& receipts,
                                           const QDateTime& now);
  // An amount as the cards show it: two decimals and " Dh".
  static QString amountText(double amount);
};

}  // namespace corvane::app
