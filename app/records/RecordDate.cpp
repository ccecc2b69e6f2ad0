/*
 * Reads stored dates and writes the ISO local text. parse accepts a database timestamp or a string
 * matched by one anchored pattern. The string's captured fields are checked as a QDate and a
 * QTime, then either taken as local time or shifted to UTC by the zone offset. Every other case
 * returns the caller's `now`. isoLocalText formats a timestamp's seconds in local time and appends
 * its sub-second part.
 */
#include "records/RecordDate.h"

#include <QRegularExpression>

#include <optional>

namespace corvane::app {

namespace {

// The static pattern is compiled once on first use and then shared by every call.
const QRegularExpression& isoPattern() {
  // Groups: 1 year, 2 month, 3 day, 4 hour, 5 minute, 6 second, 7 fraction, 8 zone.
  static const QRegularExpression pattern(
      QStringLiteral("^(\\d{4})-?(\\d{2})-?(\\d{2})"
                     "(?:[T ](\\d{2})(?::?(\\d{2})(?::?(\\d{2})(?:[.,](\\d+))?)?)?"
                     " ?(Z|[+-]\\d{2}(?::?\\d{2})?)?)?$"));
  return pattern;
}

int number(const QRegularExpressionMatch& match, int group) {
  // An optional group that did not match captures "", which reads as 0, so "2025-03-05" alone
  // means midnight.
  return match.captured(group).isEmpty() ? 0 : match.captured(group).toInt();
}

// Seconds east of UTC for "+01", "+0130" or "-01:30"; nothing when out of range.
std::optional<int> offsetSeconds(const QString& zone) {
  if (zone == QLatin1String("Z")) return 0;
  // mid(1) drops the sign. For example, "-01:30" gives digits "0130", hours 1 and minutes 30, and
  // the result is -5400.
  const QString digits = zone.mid(1).remove(QLatin1Char(':'));
  const int hours = digits.left(2).toInt();
  const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
  // Offsets are accepted up to 23:59 in either direction.
  if (hours > 23 || minutes > 59) return std::nullopt;
  const int seconds = hours * 3600 + minutes * 60;
  return zone.startsWith(QLatin1Char('-')) ? -seconds : seconds;
}

std::optional<QDateTime> parseIso(const QString& text) {
  const QRegularExpressionMatch match = isoPattern().match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QDate date(number(match, 1), number(match, 2), number(match, 3));
  // leftJustified pads and also truncates to three digits, so ".5" gives 500 and ".123456" gives
  // 123.
  const int milliseconds = match.captured(7).leftJustified(3, QLatin1Char('0'), true).toInt();
  const QTime time(number(match, 4), number(match, 5), number(match, 6), milliseconds);
  // Impossible values such as 2025-02-30 or 25:00 are invalid here, and parse then returns `now`.
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  const QString zone = match.captured(8);
  if (zone.isEmpty()) return QDateTime(date, time);
  const std::optional<int> offset = offsetSeconds(zone);
  if (!offset) return std::nullopt;
  // The clock reading is taken as UTC and moved back by the offset, so "10:00+01" becomes 09:00
  // UTC.
  return QDateTime(date, time, Qt::UTC).addSecs(-*offset);
}

}  // namespace

QDateTime RecordDate::parse(const QVariant& value, const QDateTime& now) {
  if (platform::isTimestamp(value)) return value.value<platform::Timestamp>().toDateTime();
  if (value.metaType().id() == QMetaType::QString) return parseIso(value.toString()).value_or(now);
  return now;
}

QString RecordDate::isoLocalText(const platform::Timestamp& moment) {
  // The seconds are converted to local time. The nanoseconds are cut down to microseconds, which
  // drops their last three digits.
  const QDateTime local = QDateTime::fromSecsSinceEpoch(moment.seconds);
  const int micros = moment.nanoseconds / 1000;
  QString text = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) +
                 QString::number(micros / 1000).rightJustified(3, QLatin1Char('0'));
  // For example, 1,500,250 ns gives 1500 micros: "001" for the milliseconds, then "500".
  if (micros % 1000 != 0)
    text += QString::number(micros % 1000).rightJustified(3, QLatin1Char('0'));
  return text;
}

}  // namespace corvane::app
