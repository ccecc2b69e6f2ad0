/*
 * Keeps a snapshot current by asking fetch_ again, with a single-shot timer for the pause between
 * answers. asking_ marks a request that is out, and askAgain_ marks a pollNow() that came during
 * it. refused_ stops all further asks after a lasting failure, and outageReported_ limits
 * transient failures to one report per outage.
 */
#include "firestore/LivePoll.h"

namespace corvane::platform::cloud::firestore {

namespace {

// Only these two codes are taken as a passing outage; any other failure ends the polling.
bool isTransient(const CloudError& error) {
  return error.code() == QLatin1String(codes::kUnavailable) ||
         error.code() == QLatin1String(codes::kDeadlineExceeded);
}

}  // namespace

LivePoll::LivePoll(Fetch fetch, std::chrono::milliseconds pause) : fetch_(std::move(fetch)) {
  // A child, so that it moves to the REST client's thread with the poll.
  pause_.setParent(this);
  pause_.setSingleShot(true);
  pause_.setInterval(pause);
  connect(&pause_, &QTimer::timeout, this, &LivePoll::poll);
}

void LivePoll::start() { poll(); }

void LivePoll::pollNow() {
  if (refused_) return;
  pause_.stop();
  // Several pollNow() calls made during a request lead to a single ask once it answers.
  if (asking_) {
    askAgain_ = true;
    return;
  }
  poll();
}

void LivePoll::poll() {
  asking_ = true;
  askAgain_ = false;
  fetch_()
      .then(this, [this](const QByteArray& state) { onAnswer(state); })
      .onFailed(this, [this](const CloudError& error) { onFailure(error); });
}

void LivePoll::onAnswer(const QByteArray& state) {
  asking_ = false;
  outageReported_ = false;
  // last_ starts empty, so the first answer always counts as a change.
  if (last_ != state) {
    last_ = state;
    emit changed(state);
  }
  // A pollNow() that came during the request is served at once, without the pause.
  if (askAgain_) return poll();
  pause_.start();
}

void LivePoll::onFailure(const CloudError& error) {
  asking_ = false;
  if (!isTransient(error)) {
    refused_ = true;
    emit failed(error.code(), error.message());
    // The timer is not restarted, so polling stops here.
    return;
  }
  if (!outageReported_) emit failed(error.code(), error.message());
  outageReported_ = true;
  pause_.start();
}

}  // namespace corvane::platform::cloud::firestore
