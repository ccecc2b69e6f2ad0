/*
 * Tests the static helpers of PaymentList that turn stored payment records into what the payments
 * screen shows. The first tests sort payments newest first. A RecordSearch is fed the texts
 * searchedTexts draws from each payment and an ApartmentLookup, then filters by a query. The other
 * cases check the apartment label, the period text and the map handed to the receipt generator.
 * Records are plain QVariantMaps built by the helpers at the top, which give each one an "id".
 */
#include "desktop_ui/payments/PaymentList.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include "desktop_ui/RecordSearch.h"
#include "platform/Value.h"

namespace corvane::app {
namespace {

// Wraps a number of seconds in a platform::Timestamp whose second field is zero, so it compares as
// a timestamp rather than as a string or number.
QVariant stamp(qint64 seconds) { return QVariant::fromValue(platform::Timestamp{seconds, 0}); }

// Any "id" already in values is replaced, since insert overwrites the key.
QVariantMap payment(const QString& id, const QVariantMap& values) {
  QVariantMap record = values;
  record.insert(QStringLiteral("id"), id);
  return record;
}

// Keeps list order, so a comparison of the result checks both membership and order; a record
// without "id" gives an empty string.
QStringList idsOf(const QList<QVariantMap>& records) {
  QStringList ids;
  for (const QVariantMap& record : records) ids << record.value(QStringLiteral("id")).toString();
  return ids;
}

// With i % 4, the ids cycle through four kinds. Stamps grow with i (p0 at 1000, p4 at 1004, and so
// on), so prepend builds the newest-first order p36, p32, …, p0. Date strings and both kinds of
// missing value keep the order they were added in, for example p2, p3, p6, p7. A missing key and a
// null QVariant are expected to rank the same.
TEST(PaymentListSort, PutsTimestampsNewestFirstThenOtherValuesThenMissingOnes) {
  // More than 16 records takes std::sort past its insertion sort, where a comparison that is
  // not an ordering runs off the range.
  QList<QVariantMap> payments;
  QStringList expectedStamps;
  QStringList expectedOthers;
  QStringList expectedMissing;
  for (int i = 0; i < 40; ++i) {
    const QString id = QStringLiteral("p%1").arg(i);
    switch (i % 4) {
      case 0:
        payments << payment(id, {{QStringLiteral("createdAt"), stamp(1000 + i)}});
        expectedStamps.prepend(id);
        break;
      case 1:
        payments << payment(id, {{QStringLiteral("createdAt"), QStringLiteral("2025-03-05")}});
        expectedOthers << id;
        break;
      case 2:
        payments << payment(id, {});
        expectedMissing << id;
        break;
      default:
        payments << payment(id, {{QStringLiteral("createdAt"), QVariant()}});
        expectedMissing << id;
    }
  }
  PaymentList::sortNewestFirst(payments);
  EXPECT_EQ(idsOf(payments), expectedStamps + expectedOthers + expectedMissing);
}

// b (9) comes before the two equal stamps, and a stays before c as given, so the sort is stable.
TEST(PaymentListSort, KeepsTheOrderOfEqualTimestamps) {
  QList<QVariantMap> payments{payment("a", {{"createdAt", stamp(5)}}),
                              payment("b", {{"createdAt", stamp(9)}}),
                              payment("c", {{"createdAt", stamp(5)}})};
  PaymentList::sortNewestFirst(payments);
  EXPECT_EQ(idsOf(payments), (QStringList{"b", "a", "c"}));
}

struct SearchCase {
  const char* name;
  QString query;
  QStringList expected;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class PaymentListSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(PaymentListSearch, KeepsThePaymentsThatHoldTheQuery) {
  const ApartmentLookup apartments(
      {{{"id", "apt3"}, {"numero", "B3"}, {"etage", "1"}}, {{"id", "apt7"}, {"numero", "7"}}});
  const QList<QVariantMap> payments{
      payment("text-year", {{"annee", "2025"}, {"montant", "100.00"}, {"appartementId", "apt7"}}),
      payment("int-year", {{"annee", 2025}, {"montant", 100.0}, {"appartementId", "gone"}}),
      payment("amount", {{"annee", "2024"}, {"montant", "2025.50"}, {"mois", "01"}}),
      payment("method", {{"annee", 2023}, {"methode", "Chèque"}, {"mois", "03"}}),
      payment("apartment", {{"annee", "2024"}, {"appartementId", "apt3"}}),
  };
  // Index and match work on the same list, and the lambda's searchedTexts decides which texts each
  // payment can be found by.
  RecordSearch search;
  search.index(payments,
               [&](const QVariantMap& p) { return PaymentList::searchedTexts(p, apartments); });
  EXPECT_EQ(idsOf(search.matching(payments, GetParam().query)), GetParam().expected);
}

// "2025" finds the year stored as text and as an integer, and also the amount "2025.50". "100.0"
// finds the double 100.0 and the text "100.00". Case folds ("CHÈ") but accents do not ("cheque").
// "b3" is found only through the looked-up numero of apt3. A trailing blank is kept in the query,
// so "2025 " finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentListSearch,
    testing::Values(
        SearchCase{"EmptyKeepsAll", "", {"text-year", "int-year", "amount", "method", "apartment"}},
        SearchCase{"YearAsTextAsIntegerAndInAmounts", "2025", {"text-year", "int-year", "amount"}},
        SearchCase{"AWholeNumberAmountByItsTextForm", "100.0", {"text-year", "int-year"}},
        SearchCase{"MethodWhateverItsCase", "CHÈ", {"method"}},
        SearchCase{"UnaccentedLetterDoesNotMatchAccented", "cheque", {}},
        SearchCase{"ApartmentNumber", "b3", {"apartment"}},
        SearchCase{"MonthAndApartmentNumber", "3", {"method", "apartment"}},
        SearchCase{"TrailingBlankCounts", "2025 ", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown id, a null id and an empty lookup all give the same placeholder.
TEST(PaymentListApartmentInfo, NamesTheApartmentOrSaysItIsMissing) {
  const ApartmentLookup apartments({{{"id", "a1"}, {"numero", "12"}, {"etage", "3"}}});
  EXPECT_EQ(PaymentList::apartmentInfo(apartments, "a1"), QStringLiteral("Apt 12 - Étage 3"));
  EXPECT_EQ(PaymentList::apartmentInfo(apartments, "deleted"), QStringLiteral("Appartement N/A"));
  EXPECT_EQ(PaymentList::apartmentInfo(apartments, QVariant()), QStringLiteral("Appartement N/A"));
  EXPECT_EQ(PaymentList::apartmentInfo(ApartmentLookup(), "a1"), QStringLiteral("Appartement N/A"));
}

struct PeriodCase {
  const char* name;
  QVariantMap payment;
  QString expected;
};

void PrintTo(const PeriodCase& c, std::ostream* out) { *out << c.name; }

class PaymentListPeriod : public testing::TestWithParam<PeriodCase> {};

TEST_P(PaymentListPeriod, PrintsTheMonthsThePaymentCovers) {
  EXPECT_EQ(PaymentList::periodText(GetParam().payment), GetParam().expected);
}

// A two-year period whose own start also appears as "mois"/"annee", which the fallback cases use.
const QVariantMap kPeriod{{"type", "periode"}, {"mois", "01"},         {"annee", "2025"},
                          {"moisDebut", "01"}, {"anneeDebut", "2025"}, {"moisFin", "06"},
                          {"anneeFin", "2026"}};

// Removal runs after insertion, so a key named in both is absent from the result.
QVariantMap with(QVariantMap base, const QVariantMap& changes, const QStringList& removed = {}) {
  base.insert(changes);
  for (const QString& key : removed) base.remove(key);
  return base;
}

// A missing or null year on either side falls back to "annee" 2025. A missing end month, or a type
// spelt "Periode", prints a single month, so the type test is case-sensitive. With neither month
// nor year, the two placeholders join as "N/A/N/A".
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentListPeriod,
    testing::Values(
        PeriodCase{"SingleMonth", {{"type", "mois"}, {"mois", "03"}, {"annee", 2025}}, "03/2025"},
        PeriodCase{"Period", kPeriod, "01/2025 - 06/2026"},
        PeriodCase{"MissingEndYearTakesTheYear", with(kPeriod, {}, {"anneeFin"}),
                   "01/2025 - 06/2025"},
        PeriodCase{"NullStartYearTakesTheYear", with(kPeriod, {{"anneeDebut", QVariant()}}),
                   "01/2025 - 06/2026"},
        PeriodCase{"MissingEndMonthIsOneMonth", with(kPeriod, {}, {"moisFin"}), "01/2025"},
        PeriodCase{"CapitalisedTypeIsOneMonth", with(kPeriod, {{"type", "Periode"}}), "01/2025"},
        PeriodCase{"NoMonthNorYear", {}, "N/A/N/A"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bare record shows each default. The second record shows that a given empty methode stays
// empty, and that the double 1500.0 becomes the text "1500.0".
TEST(PaymentListReceiptData, TakesThePaymentsIdAsNumberAndFallsBackOnMissingValues) {
  const QVariantMap bare = PaymentList::receiptData(payment("pay1", {{"mois", "02"}}));
  EXPECT_EQ(bare, (QVariantMap{{"receiptNumber", "pay1"},
                               {"montant", "0"},
                               {"methode", "Non spécifié"},
                               {"periode", "02/N/A"},
                               {"type", "Paiement"}}));
  const QVariantMap modified = PaymentList::receiptData(payment(
      "pay2",
      {{"montant", 1500.0}, {"methode", ""}, {"mois", "04"}, {"annee", 2025}, {"type", "avance"}}));
  EXPECT_EQ(modified.value("montant"), QStringLiteral("1500.0"));
  EXPECT_EQ(modified.value("methode"), QString());
  EXPECT_EQ(modified.value("periode"), QStringLiteral("04/2025"));
  EXPECT_EQ(modified.value("type"), QStringLiteral("avance"));
}

}  // namespace
}  // namespace corvane::app
