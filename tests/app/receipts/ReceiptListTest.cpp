/*
 * Unit-tests the widget-free helpers of ReceiptList that the receipts screen relies on:
 * newest-first sorting, the date text, the searchable texts fed to a RecordSearch index, the
 * apartment line, the comparison of syndic details and the data for regenerating a PDF. The
 * helpers take "now" or the apartment lookup as arguments, so every case here is deterministic and
 * needs no backend.
 */
#include "desktop_ui/receipts/ReceiptList.h"

#include <gtest/gtest.h>

#include "desktop_ui/RecordSearch.h"
#include "platform/Value.h"

namespace corvane::app {
namespace {

// Passing now in lets an unreadable or missing date land at a known moment.
const QDateTime kNow(QDate(2026, 7, 14), QTime(9, 30));

QVariant stampAt(const QDateTime& local) {
  return QVariant::fromValue(platform::Timestamp::fromDateTime(local));
}

QStringList idsOf(const QList<QVariantMap>& records) {
  QStringList ids;
  for (const QVariantMap& record : records) ids << record.value("id").toString();
  return ids;
}

// Twenty stamps, each one more day in the past, plus an ISO text half an hour before now, one date
// a day ahead, and four dates that cannot be read. The unreadable ones all count as now, so they
// fall between the future receipt and the ISO one and keep their input order among themselves; the
// old stamps keep their input order because each is older than the last.
TEST(ReceiptListSort, PutsLaterDatesFirstAndUnreadableOnesAtNow) {
  QList<QVariantMap> receipts;
  QStringList unreadable;
  for (int i = 0; i < 20; ++i) {
    receipts << QVariantMap{{"id", QStringLiteral("old%1").arg(i)},
                            {"createdAt", stampAt(kNow.addDays(-100 - i))}};
  }
  receipts << QVariantMap{{"id", "iso"}, {"createdAt", "2026-07-14T09:00:00.000"}};
  receipts << QVariantMap{{"id", "future"}, {"createdAt", stampAt(kNow.addDays(1))}};
  // An integer is not read as epoch seconds; it counts as unreadable like the free text and the
  // null.
  for (const QVariant& value : {QVariant(), QVariant("pas une date"), QVariant(42)}) {
    const QString id = QStringLiteral("unreadable%1").arg(unreadable.size());
    receipts << QVariantMap{{"id", id}, {"createdAt", value}};
    unreadable << id;
  }
  receipts << QVariantMap{{"id", "missing"}};
  unreadable << "missing";

  ReceiptList::sortNewestFirst(receipts, kNow);

  QStringList expected = QStringList{"future"} + unreadable + QStringList{"iso"};
  for (int i = 0; i < 20; ++i) expected << QStringLiteral("old%1").arg(i);
  EXPECT_EQ(idsOf(receipts), expected);
}

// Day/month/year with zero padding. The late-evening ISO text keeps its own calendar day because
// it is read as local time, and an empty record shows the date of now.
TEST(ReceiptListDate, ShowsTheRecordDateOrToday) {
  EXPECT_EQ(ReceiptList::dateText({{"createdAt", stampAt(QDateTime(QDate(2025, 3, 5), {}))}}, kNow),
            QStringLiteral("05/03/2025"));
  EXPECT_EQ(ReceiptList::dateText({{"createdAt", "2025-11-28T23:00:00.000"}}, kNow),
            QStringLiteral("28/11/2025"));
  EXPECT_EQ(ReceiptList::dateText({}, kNow), QStringLiteral("14/07/2026"));
}

struct SearchCase {
  const char* name;
  QString query;
  QStringList expected;
};

// gtest finds this overload by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class ReceiptListSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(ReceiptListSearch, KeepsTheReceiptsThatHoldTheQuery) {
  // r2 carries only an apartment id, so no owner text reaches the index for it.
  const QList<QVariantMap> receipts{
      {{"id", "r1"},
       {"receiptNumber", "1741170000123"},
       {"montant", "1500.00"},
       {"methode", "Espèces"},
       {"periode", "03/2025"},
       {"appartementInfo", "Appartement 12 - Karim Alaoui"}},
      {{"id", "r2"},
       {"receiptNumber", "1741179999999"},
       {"montant", "750.00"},
       {"periode", "01/2025 - 06/2025"},
       {"appartementId", "a1"}},
  };
  RecordSearch search;
  // searchedTexts is the per-record text extractor used to build the index; matching then filters
  // the same records by the query.
  search.index(receipts, &ReceiptList::searchedTexts);
  EXPECT_EQ(idsOf(search.matching(receipts, GetParam().query)), GetParam().expected);
}

// "750" matches only r2, because "1500.00" does not contain it. An upper-case query finds stored
// lower-case text, so case is ignored. The owner reachable through r2's apartment id is not
// indexed, so searching for it matches nothing.
INSTANTIATE_TEST_SUITE_P(Cases, ReceiptListSearch,
                         testing::Values(SearchCase{"EmptyKeepsAll", "", {"r1", "r2"}},
                                         SearchCase{"PartOfANumber", "17411799", {"r2"}},
                                         SearchCase{"Amount", "750", {"r2"}},
                                         SearchCase{"PeriodAcrossBoth", "/2025", {"r1", "r2"}},
                                         SearchCase{"StoredOwnerWhateverItsCase", "KARIM", {"r1"}},
                                         SearchCase{"LookedUpOwnerIsNotSearched", "Samira", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiptListApartmentLine, PrefersTheStoredTextThenTheOwner) {
  // The lookup is built from apartment maps keyed by "id"; a2 has a null owner.
  const ApartmentLookup apartments(
      {{{"id", "a1"}, {"proprietaire", "Samira"}}, {{"id", "a2"}, {"proprietaire", QVariant()}}});
  EXPECT_EQ(ReceiptList::apartmentLine(
                {{"appartementInfo", "Appartement 4"}, {"appartementId", "a1"}}, apartments),
            QStringLiteral("Appartement 4"));
  EXPECT_EQ(ReceiptList::apartmentLine({{"appartementId", "a1"}}, apartments),
            QStringLiteral("Samira"));
  // A null owner, an id with no apartment and a missing id all give the same fallback.
  EXPECT_EQ(ReceiptList::apartmentLine({{"appartementId", "a2"}}, apartments),
            QStringLiteral("Propriétaire N/A"));
  EXPECT_EQ(ReceiptList::apartmentLine({{"appartementId", "gone"}}, apartments),
            QStringLiteral("Propriétaire N/A"));
  EXPECT_EQ(ReceiptList::apartmentLine({}, apartments), QStringLiteral("Propriétaire N/A"));
}

struct DetailsCase {
  const char* name;
  QVariantMap stored;
  bool differ;
};

void PrintTo(const DetailsCase& c, std::ostream* out) { *out << c.name; }

class ReceiptListDetails : public testing::TestWithParam<DetailsCase> {};

// The three syndic keys are compared as text, so an absent or null value equals an empty string.
// Storing none differs here only because the current name and city are not empty.
TEST_P(ReceiptListDetails, ComparesTheThreeKeysByText) {
  const QVariantMap current{
      {"syndicName", "Syndic"}, {"syndicAddress", ""}, {"syndicCity", "Tanger"}};
  EXPECT_EQ(ReceiptList::syndicDetailsDiffer(GetParam().stored, current), GetParam().differ);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiptListDetails,
    testing::Values(
        DetailsCase{"Same",
                    {{"syndicName", "Syndic"}, {"syndicAddress", ""}, {"syndicCity", "Tanger"}},
                    false},
        DetailsCase{
            "AbsentAddressIsEmpty", {{"syndicName", "Syndic"}, {"syndicCity", "Tanger"}}, false},
        DetailsCase{
            "NullAddressIsEmpty",
            {{"syndicName", "Syndic"}, {"syndicAddress", QVariant()}, {"syndicCity", "Tanger"}},
            false},
        DetailsCase{"OtherCity",
                    {{"syndicName", "Syndic"}, {"syndicAddress", ""}, {"syndicCity", "Rabat"}},
                    true},
        DetailsCase{"NoneStored", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing receipt number is built from now: the seconds followed by the three millisecond digits
// of the nanoseconds. Other missing fields get defaults, and the syndic keys that are present are
// copied as they are, even when empty or null.
TEST(ReceiptListRegenerationData, FallsBackOnMissingValuesAndKeepsTheStoredDetails) {
  const platform::Timestamp now{1741170000, 123456000};
  EXPECT_EQ(ReceiptList::regenerationData({{"syndicCity", ""}, {"syndicName", QVariant()}}, now),
            (QVariantMap{{"receiptNumber", "1741170000123"},
                         {"montant", "0"},
                         {"methode", "Non spécifié"},
                         {"periode", "N/A"},
                         {"type", "Paiement"},
                         {"syndicCity", ""},
                         {"syndicName", QVariant()}}));
  const QVariantMap stored = ReceiptList::regenerationData({{"receiptNumber", "17"},
                                                            {"montant", 900.0},
                                                            {"methode", "Virement"},
                                                            {"periode", "05/2025"},
                                                            {"type", "mois"}},
                                                           now);
  EXPECT_EQ(stored.value("receiptNumber"), QStringLiteral("17"));
  // A stored double becomes its text "900.0", not a two-decimal amount, and a syndic key that is
  // absent is not added.
  EXPECT_EQ(stored.value("montant"), QStringLiteral("900.0"));
  EXPECT_FALSE(stored.contains("syndicName"));
}

}  // namespace
}  // namespace corvane::app
