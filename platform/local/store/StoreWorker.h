#pragma once
// The store's one worker thread: runs jobs one at a time in the order they were posted, and
// looks for other connections' commits while listeners are active.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace corvane::platform::local {

class StoreSession;

class StoreWorker {
 public:
  using Job = std::function<void(StoreSession&)>;

  explicit StoreWorker(std::unique_ptr<StoreSession> session);
  // Runs every job already posted, then stops the thread. Must not run on the worker thread.
  ~StoreWorker();
  StoreWorker(const StoreWorker&) = delete;
  StoreWorker& operator=(const StoreWorker&) = delete;

  // Any thread. A job must not throw.
  void post(Job job);
  // True inside a job (or a continuation that a job's future ran).
  bool isWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void run();
  // Waits for the next job (none after a poll interval); false once stopping with nothing left.
  bool nextJob(Job& job);

  std::unique_ptr<StoreSession> session_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace corvane::platform::local
