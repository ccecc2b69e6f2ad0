/*
 * Tests the Win32 host window around the engine. It checks that the window stays hidden until the
 * first frame and starts the engine with its project at the client size. It also checks that it
 * registers nine plugins before adopting the engine's view as a child, keeps that view sized and
 * focused, offers messages to the engine first, and releases the engine once, on failure or close.
 * A scripted test engine records what the host does and lets tests fail or hold its steps. For
 * each test, DefWindowProcW is hooked through its import slot so the tests see which messages
 * reach default processing.
 */
#include "HostWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ImportHook.h"
#include "MessagePump.h"
#include "PluginRegistrations.h"
#include "TestEngine.h"
#include "TestEngineScript.h"

// This is the import slot for DefWindowProcW; the fixture's hook rewrites it so the host's calls
// land in RecordDefaultProcessing.
extern "C" void* __imp_DefWindowProcW;

namespace corvane::host {
namespace {

using engine::testing::TestEngineScript;

// The messages that reached default processing, for windows of this test only.
std::vector<std::pair<HWND, UINT>> defaultProcessed;
// Set in SetUp and cleared in TearDown, so the recorder can reach the original function while the
// hook exists.
testing::ImportHook* defaultHook = nullptr;

LRESULT WINAPI RecordDefaultProcessing(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  defaultProcessed.emplace_back(window, message);
  using Procedure = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
  // Forwards to the saved original so default processing still happens after it is recorded.
  return reinterpret_cast<Procedure>(defaultHook->original())(window, message, wparam, lparam);
}

bool ReachedDefaultProcessing(HWND window, UINT message) {
  for (const auto& [seenWindow, seenMessage] : defaultProcessed) {
    if (seenWindow == window && seenMessage == message) return true;
  }
  return false;
}

engine::EngineProject SampleProject() {
  engine::EngineProject project;
  project.assetsPath = L"data\\assets";
  project.icuDataPath = L"data\\icudtl.dat";
  project.applicationLibraryPath = L"data\\app.so";
  project.entryPointArguments = {"--un", "deux mots"};
  return project;
}

class HostWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The script is shared across tests, so each test starts from a reset one with no recorded
    // default processing.
    TestEngineScript::Current().Reset();
    defaultProcessed.clear();
    defaultHook = &hook_;
  }
  void TearDown() override { defaultHook = nullptr; }

  TestEngineScript& script() { return TestEngineScript::Current(); }

  bool Create() { return window_->CreateTopLevel(L"corvane_desk", {10, 10}, {1280, 720}); }
  HWND host() const { return window_->WindowHandle(); }
  bool CreateAndShow() {
    // Creation alone may leave the window hidden until a frame arrives, so this pumps messages
    // until the window becomes visible.
    return Create() && pump_.RunUntil([this] { return IsWindowVisible(host()) != FALSE; });
  }

  // hook_ is declared before window_, so it is installed before the host window exists and, since
  // members are destroyed in reverse, removed only after the host window is gone.
  testing::ImportHook hook_{&__imp_DefWindowProcW,
                            reinterpret_cast<void*>(&RecordDefaultProcessing)};
  testing::MessagePump pump_;
  std::unique_ptr<HostWindow> window_ = std::make_unique<HostWindow>(SampleProject());
};

TEST_F(HostWindowTest, StaysHiddenUntilTheFirstFrameThenShowsNormal) {
  script().holdFrames = true;
  ASSERT_TRUE(Create());
  // With frames held, 300 ms of pumped messages must neither render a frame nor show the window.
  pump_.RunFor(300);
  EXPECT_FALSE(IsWindowVisible(host()));
  EXPECT_EQ(script().framesRendered, 0);

  script().ReleaseFrames();
  EXPECT_EQ(script().framesRendered, 1);
  EXPECT_TRUE(IsWindowVisible(host())) << "shown by the first frame's callback";
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(host(), &placement);
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
  EXPECT_FALSE(IsIconic(host()));
  EXPECT_FALSE(IsZoomed(host()));
}

TEST_F(HostWindowTest, StartsTheEngineWithItsProjectAtTheClientSize) {
  ASSERT_TRUE(Create());
  const RECT client = window_->ClientArea();
  EXPECT_EQ(script().viewWidth, client.right - client.left);
  EXPECT_EQ(script().viewHeight, client.bottom - client.top);
  EXPECT_GT(script().viewWidth, 0);

  ASSERT_TRUE(script().project.has_value());
  const engine::EngineProject& project = *script().project;
  EXPECT_EQ(project.assetsPath, std::filesystem::path(L"data\\assets"));
  EXPECT_EQ(project.applicationLibraryPath, std::filesystem::path(L"data\\app.so"));
  EXPECT_EQ(project.entryPointArguments, (std::vector<std::string>{"--un", "deux mots"}));
}

TEST_F(HostWindowTest, RegistersTheNinePluginsInOrderBeforeAdoptingTheView) {
  ASSERT_TRUE(Create());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"RegisterCloudFirestorePlugin", kCloudFirestorePlugin},
      {"RegisterDesktopWebviewAuthPlugin", kDesktopWebviewAuthPlugin},
      {"RegisterFirebaseAuthPlugin", kFirebaseAuthPlugin},
      {"RegisterFirebaseCorePlugin", kFirebaseCorePlugin},
      {"RegisterFirebaseStoragePlugin", kFirebaseStoragePlugin},
      {"RegisterPermissionHandlerPlugin", kPermissionHandlerPlugin},
      {"RegisterPrintingPlugin", kPrintingPlugin},
      {"RegisterSharePlusPlugin", kSharePlusPlugin},
      {"RegisterUrlLauncherPlugin", kUrlLauncherPlugin}};

  // Each registration function publishes a marker naming itself under its registrar's name.
  const auto& requests = script().registrarRequests;
  ASSERT_EQ(requests.size(), expected.size());
  for (std::size_t index = 0; index < expected.size(); ++index) {
    SCOPED_TRACE(expected[index].first);
    EXPECT_EQ(requests[index].pluginName, expected[index].second);
    // Each registration must happen before the view is reparented under the host.
    EXPECT_NE(requests[index].viewParent, host()) << "the view was already the child";
    const auto marker = script().engine->registry().service<std::string>(expected[index].second);
    ASSERT_TRUE(marker);
    EXPECT_EQ(*marker, expected[index].first);
  }
  EXPECT_EQ(GetAncestor(script().view, GA_PARENT), host());
}

TEST_F(HostWindowTest, ViewFillsTheClientAreaAfterAResize) {
  ASSERT_TRUE(CreateAndShow());
  // 800x600 is the outer frame; the client area is smaller, and the view must match the client
  // area exactly.
  SetWindowPos(host(), nullptr, 40, 30, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);

  const RECT client = window_->ClientArea();
  RECT view{};
  GetWindowRect(script().view, &view);
  // Converts the view's screen rectangle, two points, into host client coordinates so it can be
  // compared with ClientArea.
  MapWindowPoints(HWND_DESKTOP, host(), reinterpret_cast<POINT*>(&view), 2);
  EXPECT_EQ(view.left, 0);
  EXPECT_EQ(view.top, 0);
  EXPECT_EQ(view.right, client.right);
  EXPECT_EQ(view.bottom, client.bottom);
  EXPECT_LT(client.right, 800) << "the client area is inside the frame";
}

TEST_F(HostWindowTest, ViewGetsTheFocusOnActivation) {
  ASSERT_TRUE(CreateAndShow());
  SetFocus(host());
  ASSERT_NE(GetFocus(), script().view);
  // Gains are counted from this point, so focus changes made while showing the window do not
  // count.
  const int focusBefore = script().viewFocusGained;

  SendMessageW(host(), WM_ACTIVATE, WA_ACTIVE, 0);

  EXPECT_EQ(GetFocus(), script().view);
  EXPECT_GT(script().viewFocusGained, focusBefore);
}

TEST_F(HostWindowTest, MessageAnsweredByTheEngineNeverReachesTheWindow) {
  ASSERT_TRUE(Create());
  RECT before{};
  GetWindowRect(host(), &before);
  // The engine's hook answers both messages, with 77 and 0, and an answered message must go no
  // further.
  script().hookAnswers[WM_DPICHANGED] = 77;
  script().hookAnswers[WM_FONTCHANGE] = 0;
  RECT suggested{200, 100, 900, 700};

  EXPECT_EQ(SendMessageW(host(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                         reinterpret_cast<LPARAM>(&suggested)),
            77);
  SendMessageW(host(), WM_FONTCHANGE, 0, 0);

  RECT after{};
  GetWindowRect(host(), &after);
  EXPECT_TRUE(EqualRect(&before, &after)) << "WM_DPICHANGED was handled by the window";
  EXPECT_EQ(script().fontReloads, 0);
  EXPECT_FALSE(ReachedDefaultProcessing(host(), WM_FONTCHANGE));
  // Both messages were offered to the engine, with the font change last.
  ASSERT_GE(script().offeredMessages.size(), 2u);
  EXPECT_EQ(script().offeredMessages.back().window, host());
  EXPECT_EQ(script().offeredMessages.back().message, static_cast<UINT>(WM_FONTCHANGE));
}

TEST_F(HostWindowTest, FontChangeReloadsTheEnginesFontsAndGoesOnToTheWindow) {
  ASSERT_TRUE(Create());
  // With no scripted answer, the host reloads the engine's fonts and then passes the message on to
  // default processing.
  SendMessageW(host(), WM_FONTCHANGE, 0, 0);
  EXPECT_EQ(script().fontReloads, 1);
  EXPECT_TRUE(ReachedDefaultProcessing(host(), WM_FONTCHANGE));
  EXPECT_EQ(script().offeredMessages.back().message, static_cast<UINT>(WM_FONTCHANGE));
}

TEST_F(HostWindowTest, MissingEngineOrViewFailsCreationAndNeverShows) {
  // One pass fails the engine and the other the view; both must leave the window hidden with no
  // plugins registered.
  for (const bool engineFails : {true, false}) {
    SCOPED_TRACE(engineFails ? "no engine" : "no view");
    script().Reset();
    script().failEngine = engineFails;
    script().failView = !engineFails;
    // Each pass uses a fresh host window, since the previous one has already attempted creation.
    window_ = std::make_unique<HostWindow>(SampleProject());

    EXPECT_FALSE(Create());
    pump_.RunFor(200);
    EXPECT_FALSE(IsWindowVisible(host()));
    EXPECT_TRUE(script().registrarRequests.empty());
    EXPECT_EQ(script().controllersDeleted, 0) << "held until the window object goes";
    window_.reset();
    EXPECT_EQ(script().controllersDeleted, 1);
  }
}

TEST_F(HostWindowTest, ClosingStopsTheEngineOnce) {
  ASSERT_TRUE(CreateAndShow());
  SendMessageW(host(), WM_CLOSE, 0, 0);
  EXPECT_EQ(script().controllersDeleted, 1);
  EXPECT_EQ(script().engine, nullptr);
  // Closing destroys the window, so its handle reads as null.
  EXPECT_EQ(host(), nullptr);

  // Destroying the object afterwards must not delete the engine controller a second time.
  window_.reset();
  EXPECT_EQ(script().controllersDeleted, 1);
}

}  // namespace
}  // namespace corvane::host
