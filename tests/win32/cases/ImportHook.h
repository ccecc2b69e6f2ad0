#pragma once
// Points one of the test executable's import slots (`__imp_<function>`) at a replacement for the
// hook's lifetime, so a test sees the calls the host code makes to a system function. The
// replacement forwards to `original()` when the call should still happen.

#include <windows.h>

namespace corvane::host::testing {

class ImportHook {
 public:
  ImportHook(void** importSlot, void* replacement);
  ~ImportHook();
  ImportHook(const ImportHook&) = delete;
  ImportHook& operator=(const ImportHook&) = delete;

  void* original() const { return original_; }

 private:
  static void Write(void** slot, void* value);

  void** slot_;
  void* original_;
};

}  // namespace corvane::host::testing
