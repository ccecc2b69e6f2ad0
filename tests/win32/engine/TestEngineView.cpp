/*
 * Makes the test engine's view a child of the message-only window and stores a pointer to the view
 * object in the window's user data. The window procedure uses that pointer to render a frame on
 * each paint and on each posted redraw request, and it counts focus gains in TestEngineScript.
 */
#include "TestEngineView.h"

#include "TestEngine.h"
#include "TestEngineScript.h"

namespace corvane::engine::testing {
namespace {

constexpr const wchar_t* kViewClassName = L"CorvaneTestEngineView";
constexpr UINT kRenderFrameMessage = WM_APP + 1;

void RegisterViewClass(WNDPROC procedure) {
  WNDCLASSW viewClass{};
  viewClass.lpfnWndProc = procedure;
  viewClass.hInstance = GetModuleHandleW(nullptr);
  viewClass.lpszClassName = kViewClassName;
  RegisterClassW(&viewClass);  // fails harmlessly once the class exists
}

}  // namespace

TestEngineView::TestEngineView(TestEngine& engine, int width, int height) : engine_(engine) {
  RegisterViewClass(ViewProcedure);
  // Created at 0,0 in the requested size under HWND_MESSAGE; registrarForPlugin later reads the
  // current parent through GetAncestor.
  window_ = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                            HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Messages sent before this call, such as those sent during CreateWindowExW, find no pointer and
  // go to DefWindowProcW.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  TestEngineScript::Current().view = window_;
}

TestEngineView::~TestEngineView() {
  auto& script = TestEngineScript::Current();
  if (script.view == window_) script.view = nullptr;
  // Cleared before DestroyWindow so that messages sent during destruction no longer reach this
  // object.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

// Posted rather than rendered at once, so the frame comes from the message loop after the caller
// has returned.
void TestEngineView::RequestFrame() { PostMessageW(window_, kRenderFrameMessage, 0, 0); }

LRESULT CALLBACK TestEngineView::ViewProcedure(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) {
  auto* self = reinterpret_cast<TestEngineView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC context = BeginPaint(window, &paint);
      // The application's surface colour, so a screenshot shows where the view lies.
      HBRUSH surface = CreateSolidBrush(RGB(0x16, 0x21, 0x3E));
      FillRect(context, &paint.rcPaint, surface);
      DeleteObject(surface);
      EndPaint(window, &paint);
      self->engine_.RenderFrame();
      return 0;
    }
    case kRenderFrameMessage:
      self->engine_.RenderFrame();
      return 0;
    case WM_SETFOCUS:
      ++TestEngineScript::Current().viewFocusGained;
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace corvane::engine::testing
