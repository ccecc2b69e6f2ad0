/*
 * Converts Timestamp, a pair of seconds and nanoseconds, to and from clock readings, QDateTime and
 * ISO text. It also gives the text form of any QVariant, with rules of its own for timestamps,
 * doubles and booleans.
 */
#include "platform/Value.h"

#include <QTimeZone>

#include <chrono>
#include <cmath>

namespace corvane::platform {

Timestamp Timestamp::now() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch());
  const auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
  const auto micros = sinceEpoch - duration_cast<microseconds>(seconds);
  // The clock is read in microseconds, so nanoseconds always ends in three zeros.
  return Timestamp{seconds.count(), static_cast<qint32>(micros.count() * 1000)};
}

Timestamp Timestamp::fromDateTime(const QDateTime& dateTime) {
  const qint64 ms = dateTime.toMSecsSinceEpoch();
  qint64 seconds = ms / 1000;
  qint64 restMs = ms % 1000;
  // Floors instead of truncating so that nanoseconds stays non-negative. -1500 ms gives -1 s and
  // -500 ms, which becomes -2 s and 500 ms.
  if (restMs < 0) {
    restMs += 1000;
    --seconds;
  }
  return Timestamp{seconds, static_cast<qint32>(restMs * 1000000)};
}

QDateTime Timestamp::toDateTime() const {
  return QDateTime::fromMSecsSinceEpoch(toMSecsSinceEpoch());
}

// Nanoseconds below a whole millisecond are dropped.
qint64 Timestamp::toMSecsSinceEpoch() const { return seconds * 1000 + nanoseconds / 1000000; }

QString Timestamp::toIsoString() const {
  const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
  QString text = utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  if (nanoseconds != 0) {
    // Padding keeps leading zeros: 5000000 ns becomes "005000000", then ".005" once the trailing
    // zeros are gone.
    QString fraction = QString::number(nanoseconds).rightJustified(9, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    text += QLatin1Char('.') + fraction;
  }
  return text + QLatin1Char('Z');
}

namespace {

// Whole numbers keep a ".0" so that a double never reads as an integer; other numbers take the
// shortest form that reads back as the same double.
QString doubleTextForm(double number) {
  // 3.0 prints as "3.0". Values of 1e21 and above, like non-finite ones, take the loop instead,
  // where 0.1 stops at precision 1 as "0.1".
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e21) {
    return QString::number(number, 'f', 0) + QStringLiteral(".0");
  }
  for (int precision = 1; precision < 17; ++precision) {
    const QString candidate = QString::number(number, 'g', precision);
    if (candidate.toDouble() == number) return candidate;
  }
  return QString::number(number, 'g', 17);
}

}  // namespace

QVariant serverTimestamp() { return QVariant::fromValue(ServerTimestamp{}); }

bool isServerTimestamp(const QVariant& value) {
  return value.metaType() == QMetaType::fromType<ServerTimestamp>();
}

bool isTimestamp(const QVariant& value) {
  return value.metaType() == QMetaType::fromType<Timestamp>();
}

QString textForm(const QVariant& value) {
  // Invalid and null variants give an empty string.
  if (!value.isValid() || value.isNull()) return {};
  if (isTimestamp(value)) return value.value<Timestamp>().toIsoString();
  if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float) {
    return doubleTextForm(value.toDouble());
  }
  if (value.metaType().id() == QMetaType::Bool) {
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  }
  return value.toString();
}

}  // namespace corvane::platform
