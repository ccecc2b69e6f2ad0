/*
 * Runs one thread that takes queued jobs in order, hands each the session, and lets the session
 * poll after every job or timeout. The destructor sets stopping_ and joins, and jobs already
 * queued still run first.
 */
#include "StoreWorker.h"

#include "StoreSession.h"

namespace corvane::platform::local {

StoreWorker::StoreWorker(std::unique_ptr<StoreSession> session)
    : session_(std::move(session)), thread_([this] { run(); }) {}

StoreWorker::~StoreWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void StoreWorker::post(Job job) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void StoreWorker::run() {
  for (;;) {
    Job job;
    if (!nextJob(job)) return;
    if (job) job(*session_);
    session_->pollExternalChanges();
  }
}

bool StoreWorker::nextJob(Job& job) {
  std::unique_lock lock(mutex_);
  const auto hasWork = [this] { return stopping_ || !jobs_.empty(); };
  // The session is only touched on this thread, so asking it here is safe.
  if (session_->isWatching()) {
    // While listeners exist, the wait returns empty-handed after a poll interval so that run()
    // still polls; an empty job is skipped there.
    wake_.wait_for(lock, StoreSession::kPollInterval, hasWork);
  } else {
    wake_.wait(lock, hasWork);
  }
  // A timeout with no jobs answers true with an empty job; only an empty queue while stopping ends
  // the thread.
  if (jobs_.empty()) return !stopping_;
  job = std::move(jobs_.front());
  jobs_.pop_front();
  return true;
}

}  // namespace corvane::platform::local
