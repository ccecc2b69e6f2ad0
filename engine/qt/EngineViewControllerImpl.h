#pragma once
// What the Qt engine keeps behind an EngineViewController. UI thread only.

#include <QString>

#include <memory>

#include "ApplicationLibrary.h"
#include "HostLoopApplication.h"
#include "QtEngine.h"
#include "QtEngineView.h"
#include "engine/EngineViewController.h"

namespace corvane::engine {

class EngineViewController::Impl {
 public:
  // Loads the application library and prepares its start; on failure engine() and view() stay
  // null and one line on standard error says why.
  Impl(int width, int height, const EngineProject& project);
  ~Impl();

  Engine* engine() const { return engine_.get(); }
  EngineView* view() const { return view_.get(); }
  void forceRedraw();

 private:
  AppEntryPoint loadEntryPoint(const EngineProject& project);

  // Torn down in this order: the view (every page), then the engine (the services), then the
  // library, and last the application object when the engine made it.
  HostLoopApplication application_;
  std::unique_ptr<ApplicationLibrary> library_;
  std::unique_ptr<QtEngine> engine_;
  std::unique_ptr<QtEngineView> view_;
};

}  // namespace corvane::engine
