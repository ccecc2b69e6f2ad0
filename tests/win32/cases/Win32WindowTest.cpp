/*
 * Drives Win32Window on the test thread with the test engine behind it: window size scaled by the
 * monitor's DPI, the shared window class registered and released along with the window objects,
 * closing, and DPI changes. The fixtures reset TestEngineScript before each test so logs such as
 * dpiQueries start empty, and MessagePump dispatches what closing posts.
 */
#include "Win32Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "MessagePump.h"
#include "TestEngineScript.h"

namespace corvane::host {
namespace {

using engine::testing::TestEngineScript;

constexpr const wchar_t* kClassName = L"ORVELL_RUNNER_WIN32_WINDOW";

// Looks the class up by name in this module, to see whether it outlived the window objects.
bool ClassRegistered() {
  WNDCLASSEXW description{};
  description.cbSize = sizeof(description);
  return GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &description) != FALSE;
}

bool CreateMainWindow(Win32Window& window) {
  return window.CreateTopLevel(L"corvane_desk", {10, 10}, {1280, 720});
}

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { TestEngineScript::Current().Reset(); }
  testing::MessagePump pump_;
};

struct DpiRow {
  int dpi;
  RECT expected;  // left, top, right, bottom
};

void PrintTo(const DpiRow& row, std::ostream* out) { *out << row.dpi << " DPI"; }

class WindowDpiTest : public ::testing::TestWithParam<DpiRow> {
 protected:
  void SetUp() override { TestEngineScript::Current().Reset(); }
};

TEST_P(WindowDpiTest, ScalesOriginAndSizeByTheNearestMonitorsDpi) {
  TestEngineScript::Current().monitorDpi = GetParam().dpi;
  Win32Window window;
  ASSERT_TRUE(CreateMainWindow(window));

  RECT frame{};
  GetWindowRect(window.WindowHandle(), &frame);
  const RECT& expected = GetParam().expected;
  EXPECT_EQ(frame.left, expected.left);
  EXPECT_EQ(frame.top, expected.top);
  // Right and bottom are compared through width and height, so each row's edges only fix the
  // expected size.
  EXPECT_EQ(frame.right - frame.left, expected.right - expected.left);
  EXPECT_EQ(frame.bottom - frame.top, expected.bottom - expected.top);

  const auto& queries = TestEngineScript::Current().dpiQueries;
  ASSERT_EQ(queries.size(), 1u);
  // Exactly one DPI query, made for the monitor nearest the unscaled origin (10, 10).
  EXPECT_EQ(queries[0], MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST));
  EXPECT_FALSE(IsWindowVisible(window.WindowHandle())) << "created hidden";
}

// Each row scales by dpi/96: at 144 the factor is 1.5, so the origin 10 becomes 15 and 1280×720
// becomes 1920×1080; at 168 the origin 17.5 ends up as 17.
INSTANTIATE_TEST_SUITE_P(Table, WindowDpiTest,
                         ::testing::Values(DpiRow{96, {10, 10, 1290, 730}},
                                           DpiRow{120, {12, 12, 1612, 912}},
                                           DpiRow{144, {15, 15, 1935, 1095}},
                                           DpiRow{168, {17, 17, 2257, 1277}},
                                           DpiRow{192, {20, 20, 2580, 1460}}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });

TEST_F(Win32WindowTest, RegistersTheClassOnceAndUnregistersItWithTheLastWindow) {
  auto first = std::make_unique<Win32Window>();
  auto second = std::make_unique<Win32Window>();
  ASSERT_TRUE(CreateMainWindow(*first));
  ASSERT_TRUE(CreateMainWindow(*second));
  ASSERT_TRUE(ClassRegistered());

  HWND window = first->WindowHandle();
  // Class-wide settings: redraw on horizontal and vertical resizing, an icon that loaded, and the
  // standard arrow cursor.
  EXPECT_EQ(GetClassLongPtrW(window, GCL_STYLE), static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0u) << "icon resource 101";
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(window, GCLP_HCURSOR)),
            LoadCursorW(nullptr, IDC_ARROW));

  first.reset();
  // Destroying one of two window objects must leave the class registered for the other.
  EXPECT_TRUE(ClassRegistered()) << "a window object is still alive";
  second.reset();
  EXPECT_FALSE(ClassRegistered());

  Win32Window again;
  // Once the class has been unregistered, the next creation has to register it again.
  EXPECT_TRUE(CreateMainWindow(again)) << "registered anew";
}

TEST_F(Win32WindowTest, CreatingAgainReplacesTheWindow) {
  Win32Window window;
  ASSERT_TRUE(CreateMainWindow(window));
  HWND first = window.WindowHandle();
  ASSERT_TRUE(CreateMainWindow(window));
  // Creating on a live object destroys the earlier window rather than keeping both.
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(window.WindowHandle()));
}

TEST_F(Win32WindowTest, ClosingPostsTheQuitMessageOnlyWithExitOnClose) {
  for (const bool exitOnClose : {false, true}) {
    SCOPED_TRACE(exitOnClose ? "exit on close" : "no exit on close");
    // A fresh pump each round, so quitPosted reflects only this round's window.
    testing::MessagePump pump;
    Win32Window window;
    ASSERT_TRUE(CreateMainWindow(window));
    window.SetExitOnClose(exitOnClose);
    HWND native = window.WindowHandle();

    SendMessageW(native, WM_CLOSE, 0, 0);
    // Gives messages posted during the close, such as WM_QUIT, 100 ms to be dispatched and
    // recorded.
    pump.RunFor(100);

    EXPECT_FALSE(IsWindow(native));
    // The object drops its handle once its native window is destroyed.
    EXPECT_EQ(window.WindowHandle(), nullptr);
    EXPECT_EQ(pump.quitPosted(), exitOnClose);
    EXPECT_EQ(pump.quitCode(), 0u);
  }
}

TEST_F(Win32WindowTest, DpiChangeAppliesTheSuggestedRectangle) {
  Win32Window window;
  ASSERT_TRUE(CreateMainWindow(window));
  // The suggested rectangle must be applied as is: 100 + 1920 gives right 2020 and 50 + 1080 gives
  // bottom 1130.
  RECT suggested{100, 50, 100 + 1920, 50 + 1080};

  EXPECT_EQ(SendMessageW(window.WindowHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                         reinterpret_cast<LPARAM>(&suggested)),
            0);

  RECT frame{};
  GetWindowRect(window.WindowHandle(), &frame);
  EXPECT_EQ(frame.left, 100);
  EXPECT_EQ(frame.top, 50);
  EXPECT_EQ(frame.right, 2020);
  EXPECT_EQ(frame.bottom, 1130);
}

}  // namespace
}  // namespace corvane::host
