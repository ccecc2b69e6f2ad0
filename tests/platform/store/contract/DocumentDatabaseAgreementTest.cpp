// Where the embedded store once answered otherwise than the cloud service: the same data must
// give the same answers on both.
#include <cmath>
#include <limits>

#include "DocumentDatabaseContract.h"

namespace corvane::platform::contract {
namespace {

using namespace std::chrono_literals;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Each case stores v and then checks a one-shot query and a live query filtered on v. Integers and
// doubles must match by value inside maps and lists at any depth, while lists still compare by
// order and length.
TEST_P(CloudAgreement, NumbersCompareByValueAtEveryDepth) {
  const struct {
    const char* name;
    QVariant stored;
    QVariant wanted;
    bool matches;
  } cases[] = {
      {"integer in a map, double wanted", QVariantMap{{"a", 1}}, QVariantMap{{"a", 1.0}}, true},
      {"double in a map, integer wanted", QVariantMap{{"a", 2.0}}, QVariantMap{{"a", 2}}, true},
      {"integers in a list", QVariantList{1, 2}, QVariantList{1.0, 2}, true},
      {"deeper", QVariantMap{{"l", QVariantList{QVariantMap{{"n", 3}}}}},
       QVariantMap{{"l", QVariantList{QVariantMap{{"n", 3.0}}}}}, true},
      {"another number", QVariantMap{{"a", 1}}, QVariantMap{{"a", 1.5}}, false},
      {"text is not a number", QVariantMap{{"a", 1}}, QVariantMap{{"a", "1"}}, false},
      {"order counts in a list", QVariantList{1, 2}, QVariantList{2, 1}, false},
      {"a longer list", QVariantList{1, 2}, QVariantList{1, 2, 3}, false},
  };
  QObject context;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replace resets p on each pass, so the touched field and the value from the previous case do
    // not carry over.
    await(admin().set("payments", "p", {{"userId", userId()}, {"v", c.stored}}, SetMode::Replace));
    const Query query = Query{"payments", {}, {}}.where("userId", userId()).where("v", c.wanted);
    const QStringList expected = c.matches ? QStringList{"p"} : QStringList{};
    EXPECT_EQ(idsOf(client(), query), expected);
    // A live query decides by the same rule as a query.
    QList<QuerySnapshot> snapshots;
    const ListenerRegistration registration = client().listenQuery(
        query, &context, [&](const QuerySnapshot& s) { snapshots.append(s); }, {});
    // Waiting for the first snapshot before writing makes the writes below arrive as changes to an
    // established result.
    ASSERT_TRUE(processEventsUntil([&] { return !snapshots.isEmpty(); }));
    // Touching p re-evaluates an existing document; adding q checks a document that newly appears
    // with the same value.
    await(client().update("payments", "p", {{"touched", true}}));
    await(admin().set("payments", "q", {{"userId", userId()}, {"v", c.stored}}, SetMode::Replace));
    // When the values do not match, neither p nor q ever enters the result, so the last snapshot
    // must be empty.
    const QStringList expectedLive = c.matches ? QStringList{"p", "q"} : QStringList{};
    EXPECT_TRUE(processEventsUntil([&] { return idsOf(snapshots.last()) == expectedLive; }))
        << idsOf(snapshots.last()).join(',').toStdString();
    // q is removed so that the next case starts with only p, which its Replace then overwrites.
    await(admin().remove("payments", "q"));
  }
}

TEST_P(CloudAgreement, AMergedEmptyMapReplacesWhatWasThere) {
  await(admin().set("accounting", "u", {{"a", QVariantMap{{"x", 1}}}, {"b", QVariantMap{{"y", 2}}}},
                    SetMode::Replace));
  await(admin().set("accounting", "u",
                    {{"a", QVariantMap{}}, {"b", QVariantMap{{"z", QVariantMap{}}}}},
                    SetMode::Merge));
  // An empty map given in a merge empties a, instead of merging nothing into it, while under b
  // only z is added and y stays.
  EXPECT_EQ(
      read("accounting", "u"),
      (QVariantMap{{"a", QVariantMap{}}, {"b", QVariantMap{{"y", 2}, {"z", QVariantMap{}}}}}));
}

TEST_P(CloudAgreement, TimestampsAreKeptToTheMicrosecond) {
  // The 123456789 nanoseconds are cut to 123456000, which keeps the microseconds and drops the
  // rest.
  const Timestamp written{1735689600, 123456789};
  const Timestamp kept{1735689600, 123456000};
  await(admin().set("receipts", "r", {{"at", QVariant::fromValue(written)}, {"userId", "u"}},
                    SetMode::Replace));
  EXPECT_EQ(read("receipts", "r").value("at").value<Timestamp>(), kept);
  const Query receipts = Query{"receipts", {}, {}}.where("userId", "u");
  // Queries match the cut value, and the full-precision value matches nothing.
  EXPECT_EQ(idsOf(receipts.where("at", QVariant::fromValue(kept))), QStringList{"r"});
  EXPECT_EQ(idsOf(receipts.where("at", QVariant::fromValue(written))), QStringList{});
}

TEST_P(CloudAgreement, MapsOrderByTheUtf8OrderOfTheirKeys) {
  // U+10000 comes after U+E000 in UTF-8 but before it in UTF-16.
  const QString above = QString::fromUcs4(U"\U00010000");
  const QString privateUse(QChar(0xE000));
  // In descending order the map whose only key is U+10000 comes first. Next come the two maps that
  // share U+E000 as their first key, ordered by its value with 2 before 1. The map with U+E000
  // alone is last, because a map that is a prefix of another sorts before it.
  const std::pair<const char*, QVariantMap> maps[] = {
      {"above", {{above, 1}}},
      {"private", {{privateUse, 1}}},
      {"mixedHigh", {{privateUse, 2}, {above, 1}}},
      {"mixedLow", {{privateUse, 1}, {above, 2}}},
  };
  for (const auto& [id, map] : maps) {
    await(admin().set("receipts", id, {{"v", map}}, SetMode::Replace));
  }
  EXPECT_EQ(idsOf(Query{"receipts", {}, {}}.orderByDescending("v")),
            (QStringList{"above", "mixedHigh", "mixedLow", "private"}));
}

TEST_P(CloudAgreement, NonFiniteNumbersAreStoredAndKeptApartFromText) {
  const struct {
    const char* id;
    QVariant value;
  } values[] = {
      {"nan", std::nan("")}, {"infinity", kInfinity},      {"minusInfinity", -kInfinity},
      {"textNaN", "NaN"},    {"textInfinity", "Infinity"},
  };
  for (const auto& v : values) {
    SCOPED_TRACE(v.id);
    // Each non-finite number and each look-alike text must be accepted; "none" means the write did
    // not fail.
    EXPECT_EQ(writeCode(admin().set("payments", v.id, {{"montant", v.value}}, SetMode::Replace)),
              "none");
  }
  // NaN is checked with isnan because NaN never compares equal to itself.
  EXPECT_TRUE(std::isnan(read("payments", "nan").value("montant").toDouble()));
  EXPECT_EQ(read("payments", "infinity").value("montant"), QVariant(kInfinity));
  EXPECT_EQ(read("payments", "minusInfinity").value("montant"), QVariant(-kInfinity));
  EXPECT_EQ(read("payments", "textNaN").value("montant"), QVariant("NaN"));
  const Query payments{"payments", {}, {}};
  // A query for infinity matches only the number, and a query for "Infinity" matches only the
  // text.
  EXPECT_EQ(idsOf(payments.where("montant", kInfinity)), QStringList{"infinity"});
  EXPECT_EQ(idsOf(payments.where("montant", "Infinity")), QStringList{"textInfinity"});
  // NaN first among the numbers, text after them.
  EXPECT_EQ(idsOf(payments.orderByDescending("montant")),
            (QStringList{"textNaN", "textInfinity", "infinity", "minusInfinity", "nan"}));
}

TEST_P(CloudAgreement, NegativeZeroReadsBackAsZero) {
  await(admin().set("payments", "z", {{"montant", -0.0}, {"list", QVariantList{-0.0}}},
                    SetMode::Replace));
  const QVariantMap back = read("payments", "z");
  // The value stays a double rather than becoming an integer; only the sign is dropped, both at
  // the top level and inside the list.
  EXPECT_EQ(back.value("montant").metaType(), QMetaType::fromType<double>());
  EXPECT_FALSE(std::signbit(back.value("montant").toDouble()));
  EXPECT_FALSE(std::signbit(back.value("list").toList().value(0).toDouble()));
  // The integer 0 finds the document, since -0.0 and 0 are equal numbers.
  EXPECT_EQ(idsOf(Query{"payments", {}, {}}.where("montant", 0)), QStringList{"z"});
}

}  // namespace
}  // namespace corvane::platform::contract
