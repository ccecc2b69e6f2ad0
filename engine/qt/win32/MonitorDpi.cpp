#include <windows.h>
// After windows.h, which it builds on.
#include <shellscalingapi.h>

#include "engine/EngineViewController.h"

namespace corvane::engine {

int monitorDpi(NativeMonitor monitor) {
  // Asked before any Qt object exists (the host sizes its window first), so Windows answers.
  UINT dpiX = 0;
  UINT dpiY = 0;
  if (!monitor ||
      FAILED(GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) ||
      dpiX == 0) {
    return 96;
  }
  return static_cast<int>(dpiX);
}

}  // namespace corvane::engine
