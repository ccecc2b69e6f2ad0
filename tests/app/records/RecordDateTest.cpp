/*
 * Tests RecordDate. parse turns a stored createdAt, either a Timestamp or ISO-like text, into a
 * QDateTime and returns the supplied now for anything it cannot read. Texts that carry a zone come
 * back in UTC, and texts without one come back as local wall-clock time. isoLocalText writes a
 * Timestamp as local text that parse reads back to the same moment.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QVariant>

#include "QtPrinters.h"
#include "platform/Value.h"
#include "records/RecordDate.h"

namespace corvane::app {
namespace {

// Every fallback result equals this value, which makes an unreadable input easy to spot.
const QDateTime kNow(QDate(2026, 12, 14), QTime(13, 5));

QDateTime local(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// Zoned inputs are compared in UTC: 10:00 at +02:00 becomes 08:00, and 10:00 at -01:30 becomes
// 11:30.
QDateTime utc(int year, int month, int day, int hour, int minute) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

struct DateCase {
  const char* name;
  QVariant value;
  QDateTime expected;
  // Whether parse must return a UTC QDateTime rather than a local one.
  bool utcResult;
};

void PrintTo(const DateCase& c, std::ostream* out) { *out << c.name; }

class RecordDateParseTest : public testing::TestWithParam<DateCase> {};

TEST_P(RecordDateParseTest, ReadsTheRecordDate) {
  const QDateTime parsed = RecordDate::parse(GetParam().value, kNow);
  EXPECT_EQ(parsed, GetParam().expected);
  EXPECT_EQ(parsed.timeSpec() == Qt::UTC, GetParam().utcResult)
      << parsed.toString(Qt::ISODate).toStdString();
  // Local readings keep their wall-clock time in this (non-UTC) zone.
  if (!GetParam().utcResult) {
    // Comparing the time separately also catches a local result that equals the expected moment
    // only after a zone shift.
    EXPECT_EQ(parsed.time(), GetParam().expected.time());
  }
}

// Keeps 250 milliseconds so the Timestamp case proves that sub-second precision survives.
const platform::Timestamp kStamp =
    platform::Timestamp::fromDateTime(local(2025, 3, 5, 10, 0, 0, 250));

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordDateParseTest,
    testing::Values(
        DateCase{"Timestamp", QVariant::fromValue(kStamp), local(2025, 3, 5, 10, 0, 0, 250), false},
        DateCase{"LocalText", QStringLiteral("2025-03-05T10:00:00.000"), local(2025, 3, 5, 10, 0),
                 false},
        DateCase{"Microseconds", QStringLiteral("2025-03-05T10:00:00.123456"),
                 local(2025, 3, 5, 10, 0, 0, 123), false},
        DateCase{"NoHyphensNoColons", QStringLiteral("20250305T100000"), local(2025, 3, 5, 10, 0),
                 false},
        DateCase{"BlankBeforeTime", QStringLiteral("2025-03-05 10:00"), local(2025, 3, 5, 10, 0),
                 false},
        DateCase{"DateOnly", QStringLiteral("2025-03-05"), local(2025, 3, 5, 0, 0), false},
        DateCase{"Zulu", QStringLiteral("2025-03-05T10:00:00.000Z"), utc(2025, 3, 5, 10, 0), true},
        DateCase{"PositiveOffset", QStringLiteral("2025-03-05T10:00:00+02:00"),
                 utc(2025, 3, 5, 8, 0), true},
        DateCase{"NegativeCompactOffset", QStringLiteral("2025-03-05T10:00-0130"),
                 utc(2025, 3, 5, 11, 30), true},
        DateCase{"Words", QStringLiteral("hier"), kNow, false},
        DateCase{"ImpossibleDay", QStringLiteral("2025-02-30"), kNow, false},
        DateCase{"ImpossibleHour", QStringLiteral("2025-03-05T25:00"), kNow, false},
        DateCase{"TrailingWords", QStringLiteral("2025-03-05 environ"), kNow, false},
        DateCase{"EmptyText", QString(), kNow, false}, DateCase{"Null", QVariant(), kNow, false},
        DateCase{"Number", QVariant(qint64{1741165200}), kNow, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct IsoCase {
  int microseconds;
  const char* expected;
};

void PrintTo(const IsoCase& c, std::ostream* out) { *out << c.expected; }

class RecordDateIsoTest : public testing::TestWithParam<IsoCase> {};

TEST_P(RecordDateIsoTest, WritesLocalTextWithMillisecondsAndMicrosecondsWhenThereAreAny) {
  const platform::Timestamp base = platform::Timestamp::fromDateTime(local(2025, 3, 5, 10, 0));
  // The case gives microseconds, and the Timestamp stores nanoseconds, hence the factor of 1000.
  const platform::Timestamp moment{base.seconds, GetParam().microseconds * 1000};
  EXPECT_EQ(RecordDate::isoLocalText(moment), QString::fromLatin1(GetParam().expected));
}

// Milliseconds are always written with three digits, and six digits are written only when there
// are sub-millisecond microseconds: 123000 µs gives ".123", while 250 µs gives ".000250".
INSTANTIATE_TEST_SUITE_P(Cases, RecordDateIsoTest,
                         testing::Values(IsoCase{0, "2025-03-05T10:00:00.000"},
                                         IsoCase{123000, "2025-03-05T10:00:00.123"},
                                         IsoCase{250, "2025-03-05T10:00:00.000250"},
                                         IsoCase{123456, "2025-03-05T10:00:00.123456"}));

// Seven milliseconds just before midnight must survive writing and reading back as local text.
TEST(RecordDateTest, LocalTextReadsBackAsTheSameMoment) {
  const platform::Timestamp moment =
      platform::Timestamp::fromDateTime(local(2026, 7, 1, 23, 59, 58, 7));
  EXPECT_EQ(RecordDate::parse(RecordDate::isoLocalText(moment), kNow), moment.toDateTime());
}

}  // namespace
}  // namespace corvane::app
