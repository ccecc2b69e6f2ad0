/*
 * Runs the calling thread's message queue in waits of at most 20 ms until a condition holds or
 * time runs out, noting WM_QUIT in quitPosted_ and quitCode_ instead of stopping.
 */
#include "MessagePump.h"

#include <algorithm>

namespace corvane::host::testing {

bool MessagePump::RunUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  DispatchPending();
  while (!done()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // The 20 ms cap makes `done` get checked again even when no message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE,
                              static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 20)),
                              QS_ALLINPUT);
    DispatchPending();
  }
  return true;
}

void MessagePump::RunFor(DWORD durationMs) {
  RunUntil([] { return false; }, durationMs);
}

void MessagePump::DispatchPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quitPosted_ = true;
      quitCode_ = message.wParam;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace corvane::host::testing
