// Wine accepts DWMWA_USE_IMMERSIVE_DARK_MODE but does not draw it, and DwmGetWindowAttribute
// answers E_NOTIMPL there; so these tests watch the calls the window makes to
// DwmSetWindowAttribute (still forwarded to the system).

#include <dwmapi.h>
#include <gtest/gtest.h>

#include <vector>

#include "ImportHook.h"
#include "TestEngineScript.h"
#include "Win32Window.h"

// The import pointer through which this module calls DwmSetWindowAttribute; hook_ is built on it.
extern "C" void* __imp_DwmSetWindowAttribute;

namespace corvane::host {
namespace {

using engine::testing::TestEngineScript;

constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t* kLightThemeValue = L"AppsUseLightTheme";
constexpr DWORD kDarkModeAttribute = 20;

struct AttributeCall {
  HWND window;
  DWORD attribute;
  DWORD size;
  BOOL value;
};

// Globals because RecordAttribute is a plain function that cannot reach the fixture; SetUp clears
// the log and points attributeHook at the fixture's hook.
std::vector<AttributeCall> attributeCalls;
testing::ImportHook* attributeHook = nullptr;

HRESULT WINAPI RecordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  // The value is read only when its size is that of a BOOL; any other size is logged as -1.
  attributeCalls.push_back(
      {window, attribute, size, size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1});
  using Procedure = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
  // Forwards through attributeHook->original(), so the system still receives the call and its
  // result goes back to the window.
  return reinterpret_cast<Procedure>(attributeHook->original())(window, attribute, value, size);
}

void SetLightTheme(DWORD value) {
  // Writes under HKEY_CURRENT_USER, so the setting changes for the whole user session, not just
  // this test; TearDown writes 0 back.
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, REG_DWORD, &value,
                            sizeof(value)),
            ERROR_SUCCESS);
}

class ThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestEngineScript::Current().Reset();
    attributeCalls.clear();
    attributeHook = &hook_;
  }
  // Back to the session's setting: dark applications.
  void TearDown() override {
    SetLightTheme(0);
    attributeHook = nullptr;
  }

  void ExpectLastCall(HWND window, BOOL dark) {
    ASSERT_FALSE(attributeCalls.empty());
    const AttributeCall& call = attributeCalls.back();
    EXPECT_EQ(call.window, window);
    EXPECT_EQ(call.attribute, kDarkModeAttribute);
    EXPECT_EQ(call.size, sizeof(BOOL));
    EXPECT_EQ(call.value, dark);
  }

  // Declared before window_, so the hook is in place before any window is made and, members being
  // destroyed in reverse order, outlives the window.
  testing::ImportHook hook_{&__imp_DwmSetWindowAttribute,
                            reinterpret_cast<void*>(&RecordAttribute)};
  Win32Window window_;
};

TEST_F(ThemeTest, TitleBarIsDarkOnlyWhenAppsUseTheDarkTheme) {
  // Only the value 0 expects a dark title bar; 1 and the out-of-range 2 both expect light.
  for (const auto& [value, dark] : {std::pair{0ul, TRUE}, {1ul, FALSE}, {2ul, FALSE}}) {
    SCOPED_TRACE(value);
    SetLightTheme(value);
    // Cleared each round so that the one expected call belongs to the window created in this
    // round.
    attributeCalls.clear();
    ASSERT_TRUE(window_.CreateTopLevel(L"corvane_desk", {10, 10}, {1280, 720}));
    ASSERT_EQ(attributeCalls.size(), 1u);
    ExpectLastCall(window_.WindowHandle(), dark);
  }
}

TEST_F(ThemeTest, ColorizationChangeReadsTheSettingAgain) {
  SetLightTheme(0);
  ASSERT_TRUE(window_.CreateTopLevel(L"corvane_desk", {10, 10}, {1280, 720}));
  HWND window = window_.WindowHandle();
  ExpectLastCall(window, TRUE);

  SetLightTheme(1);
  // SendMessageW is synchronous, so the setting has been read again and the attribute set by the
  // time it returns.
  EXPECT_EQ(SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0), 0);
  ExpectLastCall(window, FALSE);

  SetLightTheme(0);
  SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  ExpectLastCall(window, TRUE);
  // One call from creation and one from each of the two colour-change messages.
  EXPECT_EQ(attributeCalls.size(), 3u);
}

TEST_F(ThemeTest, UnreadableSettingLeavesTheTitleBarAlone) {
  ASSERT_EQ(RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue),
            ERROR_SUCCESS);
  ASSERT_TRUE(window_.CreateTopLevel(L"corvane_desk", {10, 10}, {1280, 720}));
  EXPECT_TRUE(attributeCalls.empty()) << "value missing";

  // Even though the text reads 0, no call is expected, because the value is not a REG_DWORD.
  const wchar_t text[] = L"0";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, REG_SZ, text,
                            sizeof(text)),
            ERROR_SUCCESS);
  SendMessageW(window_.WindowHandle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  EXPECT_TRUE(attributeCalls.empty()) << "value of another type";
}

}  // namespace
}  // namespace corvane::host
