/*
 * Checks how `textForm` prints each kind of value and how `Timestamp` converts. Doubles always
 * keep a fractional digit, integers and strings print as they are, booleans print as words, and
 * null or invalid values print as an empty string. Timestamps print in UTC with fractional seconds
 * only when nonzero. A Timestamp holds whole seconds plus nanoseconds kept at microsecond
 * precision in [0, 1e9). The server-timestamp marker must differ both from real timestamps and
 * from the string that looks like it.
 */
#include <gtest/gtest.h>

#include <QVariantList>

#include "platform/Value.h"

namespace corvane::platform {
namespace {

TEST(ValueTest, TextFormOfEachKindOfValue) {
  const std::pair<QVariant, QString> table[] = {
      {QVariant(1500.0), "1500.0"},
      {QVariant(-3.0), "-3.0"},
      {QVariant(0.0), "0.0"},
      {QVariant(1500.5), "1500.5"},
      {QVariant(0.1), "0.1"},
      {QVariant(qint64(2025)), "2025"},
      {QVariant(2025), "2025"},
      {QVariant(QStringLiteral("2025")), "2025"},
      {QVariant(true), "true"},
      {QVariant(), ""},
      {QVariant::fromValue(nullptr), ""},
      {QVariant::fromValue(Timestamp{1781596518, 123456000}), "2026-06-16T07:55:18.123456Z"},
      {QVariant::fromValue(Timestamp{1781596518, 0}), "2026-06-16T07:55:18Z"},
  };
  // The value's type name is streamed so that a failing row shows which kind of value it came
  // from.
  for (const auto& [value, text] : table) EXPECT_EQ(textForm(value), text) << value.typeName();
}

TEST(ValueTest, TimestampsKeepMicrosecondsAndConvertToLocalTime) {
  const Timestamp now = Timestamp::now();
  // `now()` keeps only microseconds, so the nanosecond part is a multiple of 1000.
  EXPECT_EQ(now.nanoseconds % 1000, 0);
  EXPECT_LT(now.nanoseconds, 1000000000);
  const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1781596518123);
  const Timestamp fromMoment = Timestamp::fromDateTime(moment);
  EXPECT_EQ(fromMoment, (Timestamp{1781596518, 123000000}));
  EXPECT_EQ(fromMoment.toDateTime(), moment);
  // One millisecond before the epoch gives seconds −1 plus 999000000 ns: the seconds round down so
  // the nanosecond part stays non-negative.
  EXPECT_EQ(Timestamp::fromDateTime(QDateTime::fromMSecsSinceEpoch(-1)),
            (Timestamp{-1, 999000000}));
}

TEST(ValueTest, ServerTimestampMarkerIsRecognisedAndDistinctFromTimestamps) {
  EXPECT_TRUE(isServerTimestamp(serverTimestamp()));
  EXPECT_FALSE(isTimestamp(serverTimestamp()));
  EXPECT_TRUE(isTimestamp(QVariant::fromValue(Timestamp::now())));
  EXPECT_FALSE(isServerTimestamp(QVariant(QStringLiteral("serverTimestamp"))));
}

}  // namespace
}  // namespace corvane::platform
