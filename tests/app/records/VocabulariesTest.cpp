/*
 * Checks the Vocabularies lookups. Month names come only from exact two-digit codes, and a rank
 * comes from a code or an exactly cased French name. Payment type codes map to display names. Year
 * choices come from an injected clock.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "QtPrinters.h"
#include "TestClock.h"
#include "records/Vocabularies.h"

namespace corvane::app {
namespace {

TEST(VocabulariesTest, NamesMonthCodesExactlyAndRanksCodesAndNames) {
  EXPECT_EQ(Vocabularies::monthName(QStringLiteral("08")), QStringLiteral("Août"));
  EXPECT_EQ(Vocabularies::monthName(QStringLiteral("12")), QStringLiteral("Décembre"));
  // Anything that is not an exact code comes back unchanged, including a single digit, "13", an
  // empty string and a month name itself.
  for (const char* unchanged : {"8", "", "13", "Août"}) {
    EXPECT_EQ(Vocabularies::monthName(QString::fromUtf8(unchanged)), QString::fromUtf8(unchanged));
  }
  EXPECT_EQ(Vocabularies::monthRank(QStringLiteral("01")), 1);
  EXPECT_EQ(Vocabularies::monthRank(QStringLiteral("Novembre")), 11);
  // Matching is case-sensitive, and an unknown value ranks 0.
  EXPECT_EQ(Vocabularies::monthRank(QStringLiteral("novembre")), 0);
  EXPECT_EQ(Vocabularies::monthRank(QStringLiteral("1")), 0);
}

TEST(VocabulariesTest, NamesPaymentTypesAndLeavesOtherCodes) {
  EXPECT_EQ(Vocabularies::paymentTypeName(QStringLiteral("mois")), QStringLiteral("Mois unique"));
  EXPECT_EQ(Vocabularies::paymentTypeName(QStringLiteral("periode")), QStringLiteral("Période"));
  // Only "mois" and "periode" are renamed, and only in that exact case.
  EXPECT_EQ(Vocabularies::paymentTypeName(QStringLiteral("avance")), QStringLiteral("avance"));
  EXPECT_EQ(Vocabularies::paymentTypeName(QStringLiteral("Periode")), QStringLiteral("Periode"));
}

TEST(VocabulariesTest, OffersTenYearsAroundThisYearByTheClock) {
  // With the clock at 2026 the list runs 2021 to 2030: five years before this year and four after.
  const test::TestClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
  const QStringList years = Vocabularies::yearChoices(clock);
  ASSERT_EQ(years.size(), 10);
  EXPECT_EQ(years.first(), QStringLiteral("2021"));
  EXPECT_EQ(years.last(), QStringLiteral("2030"));
}

}  // namespace
}  // namespace corvane::app
