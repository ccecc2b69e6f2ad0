/*
 * Wraps one native top-level window: CreateTopLevel scales the 96-DPI geometry to the target
 * monitor and creates the window hidden, passing this object as the creation parameter.
 * WindowProcedure binds the two at WM_NCCREATE and routes later messages to the virtual
 * HandleMessage. Derived classes hook OnCreated and OnDestroyed; the shared window class is
 * unregistered once no instance remains.
 */
#include "Win32Window.h"

#include <dwmapi.h>

#include "WindowClassRegistry.h"
#include "engine/EngineViewController.h"

namespace corvane::host {
namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD kImmersiveDarkModeAttribute = 20;
constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t* kLightThemeValue = L"AppsUseLightTheme";

// Instances alive; the destructor counts down before destroying, so only the last one's
// destruction unregisters the class.
int liveWindowCount = 0;

// Truncates toward zero: 10 at a scale of 1.25 gives 12.
int ScaleToDpi(int value, double scale) { return static_cast<int>(value * scale); }

// Lets Windows scale the title bar and borders with the DPI on systems that need asking.
void RequestNonClientDpiScaling(HWND window) {
  // Looked up at run time, so the call is simply skipped where User32 lacks the function.
  HMODULE user32 = LoadLibraryW(L"User32.dll");
  if (!user32) return;
  using EnableNonClientDpiScalingProc = BOOL(WINAPI*)(HWND);
  auto enable = reinterpret_cast<EnableNonClientDpiScalingProc>(
      reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable) enable(window);
  FreeLibrary(user32);
}

Win32Window* WindowFromUserData(HWND window) {
  return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace

Win32Window::Win32Window() { ++liveWindowCount; }

Win32Window::~Win32Window() {
  --liveWindowCount;
  DestroyTopLevel();
}

bool Win32Window::CreateTopLevel(const wchar_t* title, Point origin, Size size) {
  DestroyTopLevel();
  const wchar_t* className = WindowClassRegistry::Instance().ClassName();

  const POINT unscaledOrigin{origin.x, origin.y};
  // The monitor is picked from the unscaled origin, and its DPI then scales both origin and size.
  HMONITOR monitor = MonitorFromPoint(unscaledOrigin, MONITOR_DEFAULTTONEAREST);
  const double scale = engine::monitorDpi(monitor) / 96.0;

  // WS_OVERLAPPEDWINDOW without WS_VISIBLE keeps the window hidden until ShowTopLevel.
  HWND window = CreateWindowExW(0, className, title, WS_OVERLAPPEDWINDOW,
                                ScaleToDpi(origin.x, scale), ScaleToDpi(origin.y, scale),
                                ScaleToDpi(size.width, scale), ScaleToDpi(size.height, scale),
                                nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!window) return false;
  ApplySystemTheme(window);
  return OnCreated();
}

void Win32Window::DestroyTopLevel() {
  // OnDestroyed runs first so a derived class can stop what uses the window while it still exists;
  // from the destructor this reaches only the base's empty version.
  OnDestroyed();
  if (window_) {
    DestroyWindow(window_);
    window_ = nullptr;
  }
  if (liveWindowCount == 0) WindowClassRegistry::Instance().Unregister();
}

void Win32Window::ShowTopLevel() { ShowWindow(window_, SW_SHOWNORMAL); }

void Win32Window::SetChildView(HWND child) {
  childView_ = child;
  SetParent(child, window_);
  FillClientAreaWithChild();
  SetFocus(child);
}

void Win32Window::SetExitOnClose(bool exitOnClose) { exitOnClose_ = exitOnClose; }

RECT Win32Window::ClientArea() const {
  RECT area{};
  GetClientRect(window_, &area);
  return area;
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  // The first message carrying the creation parameter; storing it here lets later messages, and
  // window_, reach the object during creation, and DefWindowProcW lets creation go on.
  if (message == WM_NCCREATE) {
    auto* creation = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(creation->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    RequestNonClientDpiScaling(window);
    self->window_ = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (Win32Window* self = WindowFromUserData(window)) {
    return self->HandleMessage(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void Win32Window::ApplySystemTheme(HWND window) {
  DWORD lightTheme = 0;
  DWORD valueSize = sizeof(lightTheme);
  const LSTATUS read = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue,
                                    RRF_RT_REG_DWORD, nullptr, &lightTheme, &valueSize);
  if (read != ERROR_SUCCESS) return;
  // AppsUseLightTheme set to 0 asks for a dark title bar; when the value cannot be read the window
  // keeps its default.
  const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
  DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &dark, sizeof(dark));
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // Cleared first, since the window is already being destroyed and DestroyTopLevel must not
      // destroy it again.
      window_ = nullptr;
      DestroyTopLevel();
      if (exitOnClose_) PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      FillClientAreaWithChild();
      return 0;
    case WM_ACTIVATE:
      if (childView_) SetFocus(childView_);
      return 0;
    case WM_DPICHANGED: {
      // Windows suggests a rectangle for the new DPI; adopting it rescales the window, and the
      // WM_SIZE that a size change brings refits the child.
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplySystemTheme(window);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool Win32Window::OnCreated() { return true; }

void Win32Window::OnDestroyed() {}

void Win32Window::FillClientAreaWithChild() {
  if (!childView_) return;
  const RECT area = ClientArea();
  MoveWindow(childView_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
}

}  // namespace corvane::host
