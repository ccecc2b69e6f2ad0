#pragma once
// The main window of corvane_desk: a Win32Window that runs the UI engine in its client area,
// registers the native plug-ins and shows itself once the engine has rendered a frame.
// UI thread only.

#include <memory>

#include "Win32Window.h"
#include "engine/EngineProject.h"
#include "engine/EngineViewController.h"

namespace corvane::host {

class HostWindow : public Win32Window {
 public:
  explicit HostWindow(const engine::EngineProject& project);
  ~HostWindow() override;

 protected:
  // Starts the engine at the client size; false when it has no engine or no view.
  bool OnCreated() override;
  // Offers the message to the engine first; an answered message goes no further.
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  // Stops the engine.
  void OnDestroyed() override;

 private:
  engine::EngineProject project_;
  // Declared after the project, so the engine is stopped before the project copy goes and
  // before the base class destroys the native window.
  std::unique_ptr<engine::EngineViewController> viewController_;
};

}  // namespace corvane::host
