#pragma once
// A live query or document kept up to date by asking again: `fetch` runs at once and then a
// short pause after each answer, and every answer that differs from the one before is sent as
// changed() (the first always is). A refusal of the service ends the polling after failed();
// a lost connection is reported once and polling goes on, so the snapshots resume when the
// service is back. A second ask while one is out is not sent. Lives on the REST client's thread;
// its signals reach other threads queued.

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/CloudError.h"

namespace corvane::platform::cloud::firestore {

class LivePoll : public QObject {
  Q_OBJECT

 public:
  // `fetch` answers the current state in a form that compares byte for byte.
  using Fetch = std::function<QFuture<QByteArray>()>;

  LivePoll(Fetch fetch, std::chrono::milliseconds pause);

  // Starts polling; call on the thread the object lives on.
  void start();
  // Asks at once, without waiting for the pause: after a write of this client, so that each of
  // its own writes is seen on its own, in order. On the object's thread.
  void pollNow();

 signals:
  void changed(const QByteArray& state);
  void failed(const QString& code, const QString& message);

 private:
  void poll();
  void onAnswer(const QByteArray& state);
  void onFailure(const CloudError& error);

  Fetch fetch_;
  QTimer pause_;
  std::optional<QByteArray> last_;
  bool outageReported_ = false;
  bool asking_ = false;
  bool askAgain_ = false;
  bool refused_ = false;
};

}  // namespace corvane::platform::cloud::firestore
