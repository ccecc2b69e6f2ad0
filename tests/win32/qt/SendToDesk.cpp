// Sends corvane_desk's window, from another process, what Windows or a user would send it and
// a test on Linux cannot: prints one line with the answer.
//   corvane_win32_send fontchange   WM_FONTCHANGE, as after a font is installed
//   corvane_win32_send hook         the test application's hook message
//   corvane_win32_send resize W H   a new outer size, as a user dragging the border
//   corvane_win32_send client       nothing; only the size of the client area
// Every action also prints the window's outer size and its client area afterwards, "window WxH"
// and "client WxH", and which window of the
// program has the keyboard focus, "focus view|window|other|none".

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

const char* FocusOf(HWND desk) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(desk, nullptr), &thread) || !thread.hwndFocus) {
    return "none";
  }
  std::printf("active %s foreground %s\n", thread.hwndActive == desk ? "yes" : "no",
              GetForegroundWindow() == desk ? "yes" : "no");
  if (thread.hwndFocus == desk) return "window";
  return GetAncestor(thread.hwndFocus, GA_PARENT) == desk ? "view" : "other";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  HWND desk = FindWindowW(L"ORVELL_RUNNER_WIN32_WINDOW", nullptr);
  if (!desk || argc < 2) {
    std::printf("no window\n");
    return 1;
  }
  const std::wstring action = argv[1];
  LRESULT answer = 0;
  if (action == L"fontchange") {
    answer = SendMessageW(desk, WM_FONTCHANGE, 0, 0);
  } else if (action == L"hook") {
    answer = SendMessageW(desk, RegisterWindowMessageW(L"CorvaneTestHook"), 0, 0);
  } else if (action == L"resize" && argc == 4) {
    answer = SetWindowPos(desk, nullptr, 0, 0, _wtoi(argv[2]), _wtoi(argv[3]),
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (action != L"client") {
    std::printf("unknown action\n");
    return 2;
  }
  RECT outer{};
  GetWindowRect(desk, &outer);
  std::printf("window %ldx%ld\n", outer.right - outer.left, outer.bottom - outer.top);
  RECT client{};
  GetClientRect(desk, &client);
  std::printf("answer %lld\nclient %ldx%ld\nfocus %s\n", static_cast<long long>(answer),
              client.right - client.left, client.bottom - client.top, FocusOf(desk));
  return 0;
}
