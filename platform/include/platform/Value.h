#pragma once
// The value types that records are made of, shared by every backend and the screens.
// A record is a QVariantMap whose values are null, bool, qint64, double, QString,
// Timestamp, ServerTimestamp (write-only marker), QVariantList or a nested QVariantMap.

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace corvane::platform {

// A point in time with nanosecond resolution, as the document database keeps it.
struct Timestamp {
  qint64 seconds = 0;
  qint32 nanoseconds = 0;

  // The local clock's current time, with microseconds.
  static Timestamp now();
  static Timestamp fromDateTime(const QDateTime& dateTime);
  QDateTime toDateTime() const;      // local time, millisecond resolution
  qint64 toMSecsSinceEpoch() const;  // whole milliseconds; the rest is dropped
  // ISO-8601 in UTC with the fractional seconds that the value holds, e.g.
  // 2026-12-16T07:55:18.123456Z.
  QString toIsoString() const;

  friend bool operator==(const Timestamp&, const Timestamp&) = default;
  friend auto operator<=>(const Timestamp&, const Timestamp&) = default;
};

// Written in place of a value to have the database set the commit time.
struct ServerTimestamp {
  friend bool operator==(const ServerTimestamp&, const ServerTimestamp&) = default;
};

QVariant serverTimestamp();
bool isServerTimestamp(const QVariant& value);
bool isTimestamp(const QVariant& value);

// The one text form of a value used wherever a Part prints a stored value:
// a whole double as "1500.0", an integer as "2025", a timestamp by its ISO text, null as "".
QString textForm(const QVariant& value);

}  // namespace corvane::platform

Q_DECLARE_METATYPE(corvane::platform::Timestamp)
Q_DECLARE_METATYPE(corvane::platform::ServerTimestamp)
