#pragma once
// The engine of the host tests: hands out working plug-in registrars, counts font reloads and
// renders frames when its view asks, running the next-frame callback after a rendered frame.
// UI thread only.

#include <functional>

#include "engine/EngineViewController.h"
#include "engine/PluginRegistrar.h"

namespace corvane::engine::testing {

class TestEngine : public Engine {
 public:
  TestEngine();
  ~TestEngine() override;

  void setNextFrameCallback(std::function<void()> callback) override;
  void reloadSystemFonts() override;
  PluginRegistrar* registrarForPlugin(const std::string& pluginName) override;

  const PluginRegistry& registry() const { return registry_; }

  // A frame was drawn; held back while the script holds frames.
  void RenderFrame();
  // Renders the frame held back, if any.
  void RenderHeldFrame();

 private:
  PluginRegistry registry_;
  std::function<void()> nextFrameCallback_;
  bool frameHeld_ = false;
};

}  // namespace corvane::engine::testing
