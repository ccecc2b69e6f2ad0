// The payment sheet's arithmetic: months of a period and the amount from the monthly dues.

#include <gtest/gtest.h>

#include "desktop_ui/apartments/PaymentCalculation.h"
#include "records/Amount.h"

namespace corvane::app {
namespace {

// The start and end of a period as month and year strings, with the count of months expected.
struct MonthsCase {
  QString mois, annee, moisFin, anneeFin;
  int months;
};

// Both ends count: 11/2024 to 02/2025 gives 4 (Nov, Dec, Jan, Feb), and 01/2024 to 12/2026 gives
// 36. An end before the start gives 0, not a negative count, and so does an empty or non-numeric
// part such as "janv".
TEST(PaymentCalculationTest, CountsTheMonthsOfAPeriodBothEndsIncluded) {
  const QList<MonthsCase> cases = {
      {"01", "2025", "03", "2025", 3},  {"06", "2025", "06", "2025", 1},
      {"11", "2024", "02", "2025", 4},  {"01", "2024", "12", "2026", 36},
      {"04", "2025", "03", "2025", 0},  {"01", "2026", "12", "2025", 0},
      {"", "2025", "03", "2025", 0},    {"01", "2025", "", "2025", 0},
      {"01", "", "03", "2025", 0},      {"01", "2025", "03", "", 0},
      {"janv", "2025", "03", "2025", 0}};
  for (const MonthsCase& c : cases) {
    EXPECT_EQ(PaymentCalculation::periodMonths(c.mois, c.annee, c.moisFin, c.anneeFin), c.months)
        << c.mois.toStdString() << "/" << c.annee.toStdString() << " - " << c.moisFin.toStdString()
        << "/" << c.anneeFin.toStdString();
  }
}

// The dues as stored, of any type; the payment type; and the months of the period, given as 0 for
// single-month cases.
struct AmountCase {
  const char* what;
  QVariant charges;
  QString type;
  int months;
  QString shown;
};

// Traced rules: missing, null or empty dues fall back to 1500 a month. Letters and non-finite
// values give 0 for one month, yet 1500 a month over a period (4 gives 6000). A period of 0 months
// gives 0. 0.125 rounds up to 0.13, numeric dues 750.5 over 2 months give 1501.00, and an empty
// type gives 0.
TEST(PaymentCalculationTest, WorksTheAmountOutFromTheDues) {
  const QList<AmountCase> cases = {
      {"dues, one month", "800", "mois", 0, "800.00"},
      {"missing dues, one month", QVariant(), "mois", 0, "1500.00"},
      {"null dues, one month", QVariant::fromValue(nullptr), "mois", 0, "1500.00"},
      {"empty dues, one month", "", "mois", 0, "1500.00"},
      {"missing dues, three months", QVariant(), "periode", 3, "4500.00"},
      {"letters, one month", "abc", "mois", 0, "0.00"},
      {"letters, four months", "abc", "periode", 4, "6000.00"},
      {"not finite, one month", "inf", "mois", 0, "0.00"},
      {"not finite, two months", "nan", "periode", 2, "3000.00"},
      {"dues, end before start", "800", "periode", 0, "0.00"},
      {"a half rounds away from zero", "0.125", "mois", 0, "0.13"},
      {"dues as a number", 750.5, "periode", 2, "1501.00"},
      {"no type", "800", "", 3, "0.00"},
  };
  for (const AmountCase& c : cases) {
    // Compares the amount after formatting to two decimals, the way the sheet shows it.
    EXPECT_EQ(Amount::twoDecimals(PaymentCalculation::amount(c.charges, c.type, c.months)), c.shown)
        << c.what;
  }
}

}  // namespace
}  // namespace corvane::app
