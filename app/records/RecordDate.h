#pragma once
// The dates of records: how a stored date value is read, and the ISO-8601 local text that the
// apartment records store.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/Value.h"

namespace corvane::app {

class RecordDate {
 public:
  RecordDate() = delete;

  // A record's date, never failing:
  // - a database timestamp: its local date and time;
  // - ISO-8601 text (date with or without hyphens; optionally a time after "T" or a blank, with
  //   or without colons, an optional fraction of seconds and an optional "Z" or numeric offset):
  //   local time when it has no zone designator, otherwise that instant as a UTC date and time;
  // - anything else (unparsable or impossible text, null, a missing value, a number): `now`.
  // Callers pass one `now` for a whole batch so that every record of it is read alike.
  static QDateTime parse(const QVariant& value, const QDateTime& now);

  // Local date and time in ISO-8601 without a zone: "2025-03-05T10:00:00.000", with three more
  // digits when the microseconds are not zero ("2025-03-05T10:00:00.000250").
  static QString isoLocalText(const platform::Timestamp& moment);
};

}  // namespace corvane::app
