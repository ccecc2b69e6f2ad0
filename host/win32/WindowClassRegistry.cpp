#include "WindowClassRegistry.h"

#include "Win32Window.h"

namespace corvane::host {
namespace {

constexpr const wchar_t* kWindowClassName = L"ORVELL_RUNNER_WIN32_WINDOW";
constexpr int kAppIconResource = 101;

}  // namespace

WindowClassRegistry& WindowClassRegistry::Instance() {
  static WindowClassRegistry registry;
  return registry;
}

const wchar_t* WindowClassRegistry::ClassName() {
  if (!registered_) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = Win32Window::WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kAppIconResource));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClassName;
    // A failed registration shows up as a failed CreateWindowExW; marking the class registered
    // anyway keeps us from retrying on every window.
    RegisterClassW(&windowClass);
    registered_ = true;
  }
  return kWindowClassName;
}

void WindowClassRegistry::Unregister() {
  UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
  registered_ = false;
}

}  // namespace corvane::host
