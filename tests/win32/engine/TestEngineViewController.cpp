// The engine library's entry points, served by the test engine.

#include <filesystem>
#include <fstream>
#include <memory>

#include "TestEngine.h"
#include "TestEngineScript.h"
#include "TestEngineView.h"
#include "engine/EngineViewController.h"

namespace corvane::engine {

using testing::TestEngineScript;

namespace {

// One line per field; the arguments come last, one per line, as the UTF-8 they were handed in.
void WriteProjectReport(const std::wstring& path, const EngineProject& project) {
  // Any existing file at the path is overwritten, so the empty temporary file from the process
  // test receives only this project.
  std::ofstream report(std::filesystem::path(path), std::ios::binary);
  const auto text = [](const std::filesystem::path& value) {
    // u8string gives the path as UTF-8 whatever the code page; its characters are copied into a
    // std::string for the byte stream.
    const auto utf8 = value.u8string();
    return std::string(utf8.begin(), utf8.end());
  };
  // The two options share one line, joined by a comma, for example "options=0,0".
  report << "assets=" << text(project.assetsPath) << '\n'
         << "icu=" << text(project.icuDataPath) << '\n'
         << "library=" << text(project.applicationLibraryPath) << '\n'
         << "entry=" << project.entryPointName << '\n'
         << "options=" << project.firstOption << ',' << project.secondOption << '\n';
  for (const auto& argument : project.entryPointArguments) report << "arg=" << argument << '\n';
}

}  // namespace

class EngineViewController::Impl {
 public:
  Impl(int width, int height, const EngineProject& project) {
    auto& script = TestEngineScript::Current();
    script.project = project;
    script.viewWidth = width;
    script.viewHeight = height;
    // Written before the failure checks, so a run whose engine or view fails still reports the
    // project it received.
    if (!script.reportPath.empty()) WriteProjectReport(script.reportPath, project);
    // A failing engine leaves both engine_ and view_ null; a failing view leaves only view_ null;
    // engine() and view() then return null.
    if (script.failEngine) return;
    engine_ = std::make_unique<testing::TestEngine>();
    if (script.failView) return;
    view_ = std::make_unique<testing::TestEngineView>(*engine_, width, height);
  }

  ~Impl() {
    // The view goes first because it holds a reference to the engine.
    view_.reset();
    engine_.reset();
    ++TestEngineScript::Current().controllersDeleted;
  }

  std::unique_ptr<testing::TestEngine> engine_;
  std::unique_ptr<testing::TestEngineView> view_;
};

EngineViewController::EngineViewController(int width, int height, const EngineProject& project)
    : impl_(std::make_unique<Impl>(width, height, project)) {}

EngineViewController::~EngineViewController() = default;

Engine* EngineViewController::engine() const { return impl_->engine_.get(); }

EngineView* EngineViewController::view() const { return impl_->view_.get(); }

std::optional<std::intptr_t> EngineViewController::handleTopLevelWindowMessage(NativeWindow window,
                                                                               unsigned message,
                                                                               std::uintptr_t,
                                                                               std::intptr_t) {
  auto& script = TestEngineScript::Current();
  // Every offered message is logged, answered or not; only messages listed in hookAnswers get a
  // value, and the rest get nullopt.
  script.offeredMessages.push_back({static_cast<HWND>(window), message});
  const auto answer = script.hookAnswers.find(message);
  if (answer == script.hookAnswers.end()) return std::nullopt;
  return answer->second;
}

void EngineViewController::forceRedraw() {
  // Without a view, as after a view failure, a redraw request does nothing.
  if (impl_->view_) impl_->view_->RequestFrame();
}

int monitorDpi(NativeMonitor monitor) {
  auto& script = TestEngineScript::Current();
  // Logs the monitor asked about and answers the scripted DPI for any monitor.
  script.dpiQueries.push_back(static_cast<HMONITOR>(monitor));
  return script.monitorDpi;
}

void resyncOutputStreams() { ++TestEngineScript::Current().streamResyncs; }

}  // namespace corvane::engine
