/*
 * Tracks, under one mutex, whether the service answers and when it last did. answered() and
 * unreachable() emit changed() only when the offline flag actually flips. The last contact is
 * mirrored to the current user's file, which useContactFile() reads back when the user changes.
 */
#include "cache/ServiceReach.h"

#include <QFile>
#include <QSaveFile>

namespace corvane::platform::cloud::cache {

namespace {

constexpr qint64 kKeepIntervalSeconds = 60;

std::optional<Timestamp> readContactTime(const QString& path) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  bool ok = false;
  const qint64 seconds = file.readAll().trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  // The file holds whole seconds only, so the nanoseconds are 0; an unreadable or non-numeric file
  // gives no time.
  return Timestamp{seconds, 0};
}

}  // namespace

ServiceReach::ServiceReach(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

void ServiceReach::answered() {
  const Timestamp now = clock_->now();
  bool wasOffline = false;
  bool keep = false;
  {
    const std::lock_guard lock(mutex_);
    wasOffline = offline_;
    offline_ = false;
    lastContact_ = now;
    // The time is written at once after an offline spell, and otherwise at most once a minute. For
    // example, after a write at 100, an answer at 130 is not kept but one at 160 is.
    keep = wasOffline || now.seconds - keptAt_ >= kKeepIntervalSeconds;
    if (keep) keptAt_ = now.seconds;
  }
  // The write and the signal happen outside the lock, so a receiver that calls state() directly on
  // this thread does not block on the mutex.
  if (keep) keepContactTime(now);
  if (wasOffline) emit changed();
}

void ServiceReach::unreachable() {
  {
    const std::lock_guard lock(mutex_);
    if (offline_) return;
    offline_ = true;
  }
  emit changed();
}

ConnectionState ServiceReach::state() const {
  const std::lock_guard lock(mutex_);
  return ConnectionState{offline_, lastContact_};
}

void ServiceReach::useContactFile(const QString& path) {
  const std::lock_guard lock(mutex_);
  if (path == contactFile_) return;
  contactFile_ = path;
  lastContact_ = readContactTime(path);
  // keptAt_ is reset so that the next answer can write the new user's file without waiting out the
  // previous user's minute.
  keptAt_ = 0;
}

void ServiceReach::keepContactTime(const Timestamp& time) {
  QString path;
  {
    const std::lock_guard lock(mutex_);
    path = contactFile_;
  }
  if (path.isEmpty()) return;
  // A failed write only loses the time shown after a start without the service.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(QByteArray::number(time.seconds));
  // QSaveFile replaces the file only on commit, so a half-written time never takes the place of
  // the last whole one.
  file.commit();
}

}  // namespace corvane::platform::cloud::cache
