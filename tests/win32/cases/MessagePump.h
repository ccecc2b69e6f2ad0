#pragma once
// Runs the test thread's message loop for a bounded time, as wWinMain's loop would, and keeps
// note of the quit message instead of stopping on it.

#include <windows.h>

#include <functional>

namespace corvane::host::testing {

class MessagePump {
 public:
  // Dispatches messages until `done` answers true or `timeoutMs` has passed; answers `done()`.
  bool RunUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
  // Dispatches whatever arrives during `durationMs`.
  void RunFor(DWORD durationMs);

  bool quitPosted() const { return quitPosted_; }
  WPARAM quitCode() const { return quitCode_; }

 private:
  void DispatchPending();

  bool quitPosted_ = false;
  WPARAM quitCode_ = 0;
};

}  // namespace corvane::host::testing
