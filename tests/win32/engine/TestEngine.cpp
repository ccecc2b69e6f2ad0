/*
 * Implements the test engine by recording into TestEngineScript: the newest engine registers
 * itself there, font reloads and frames are counted, and registrar requests are logged with the
 * view's parent.
 */
#include "TestEngine.h"

#include "TestEngineScript.h"

namespace corvane::engine::testing {

TestEngine::TestEngine() { TestEngineScript::Current().engine = this; }

TestEngine::~TestEngine() {
  auto& script = TestEngineScript::Current();
  // Clears the pointer only if it still names this engine, so destroying an older engine leaves a
  // newer one reachable.
  if (script.engine == this) script.engine = nullptr;
}

void TestEngine::setNextFrameCallback(std::function<void()> callback) {
  nextFrameCallback_ = std::move(callback);
}

void TestEngine::reloadSystemFonts() { ++TestEngineScript::Current().fontReloads; }

PluginRegistrar* TestEngine::registrarForPlugin(const std::string& pluginName) {
  auto& script = TestEngineScript::Current();
  script.registrarRequests.push_back(
      {pluginName, script.view ? GetAncestor(script.view, GA_PARENT) : nullptr});
  return registry_.registrarFor(pluginName);
}

void TestEngine::RenderFrame() {
  auto& script = TestEngineScript::Current();
  // Holding keeps a single flag, so several requests made while held render just one frame on
  // release.
  if (script.holdFrames) {
    frameHeld_ = true;
    return;
  }
  ++script.framesRendered;
  // Taken out first: the callback may ask for the next frame.
  auto callback = std::move(nextFrameCallback_);
  nextFrameCallback_ = nullptr;
  if (callback) callback();
}

void TestEngine::RenderHeldFrame() {
  if (!frameHeld_) return;
  frameHeld_ = false;
  RenderFrame();
}

}  // namespace corvane::engine::testing
