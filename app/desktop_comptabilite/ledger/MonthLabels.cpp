/*
 * Month numbers and their labels, converted both ways through one list built on first use.
 */
#include "desktop_comptabilite/ledger/MonthLabels.h"

namespace corvane::app {

const QStringList& monthLabels() {
  static const QStringList labels{
      QStringLiteral("01 Janvier"), QStringLiteral("02 Février"),  QStringLiteral("03 Mars"),
      QStringLiteral("04 Avril"),   QStringLiteral("05 Mai"),      QStringLiteral("06 Juin"),
      QStringLiteral("07 Juillet"), QStringLiteral("08 Août"),     QStringLiteral("09 Septembre"),
      QStringLiteral("10 Octobre"), QStringLiteral("11 Novembre"), QStringLiteral("12 Décembre")};
  return labels;
}

// An out-of-range month such as 0 or 13 falls outside the list, and QStringList::value then
// returns an empty string.
QString monthLabel(int month) { return monthLabels().value(month - 1); }

// indexOf gives -1 for an unknown label, so the +1 turns it into 0.
int monthNumber(const QString& label) { return monthLabels().indexOf(label) + 1; }

}  // namespace corvane::app
