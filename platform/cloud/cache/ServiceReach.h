#pragma once
// Whether the document database's service answers, as the client's requests and its listen
// stream find it, and when it last did. The time is kept in a file per user (set by
// useContactFile()), so that a start without the service still tells when the data shown was
// received. Any thread; changed() is emitted on the thread that noticed the change.

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

#include "platform/Clock.h"
#include "platform/DocumentDatabase.h"

namespace corvane::platform::cloud::cache {

class ServiceReach : public QObject {
  Q_OBJECT

 public:
  explicit ServiceReach(std::shared_ptr<Clock> clock = systemClock());

  // The service answered (a refusal is an answer too).
  void answered();
  // No answer came: the service or the network is down.
  void unreachable();
  ConnectionState state() const;
  bool offline() const { return state().offline; }

  // Where the last contact's time is kept for the user signed in now; empty keeps it nowhere.
  void useContactFile(const QString& path);

 signals:
  void changed();

 private:
  void keepContactTime(const Timestamp& time);

  std::shared_ptr<Clock> clock_;
  mutable std::mutex mutex_;
  bool offline_ = false;
  std::optional<Timestamp> lastContact_;
  QString contactFile_;
  qint64 keptAt_ = 0;  // seconds; the file is written at most once a minute
};

}  // namespace corvane::platform::cloud::cache
