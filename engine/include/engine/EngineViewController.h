#pragma once
// The UI engine as the host sees it. Standard C++ only, so that the Windows host compiles
// against it whichever engine implementation is linked (the Qt engine, or the small Win32
// engine of the host's tests).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/EngineProject.h"

namespace corvane::engine {

class PluginRegistrar;

// A native window handle: an HWND on Windows; with the Qt engine elsewhere, the view's QWidget.
using NativeWindow = void*;
// A native monitor handle: an HMONITOR on Windows; with the Qt engine elsewhere, a QScreen.
using NativeMonitor = void*;

class Engine {
 public:
  virtual ~Engine() = default;
  // Runs `callback` once, when the next frame has been rendered.
  virtual void setNextFrameCallback(std::function<void()> callback) = 0;
  virtual void reloadSystemFonts() = 0;
  virtual PluginRegistrar* registrarForPlugin(const std::string& pluginName) = 0;
};

class EngineView {
 public:
  virtual ~EngineView() = default;
  virtual NativeWindow nativeWindow() const = 0;
};

class EngineViewController {
 public:
  // Creates the engine from the project and a view of width x height pixels; on failure
  // engine() or view() answers null and the reason is on standard error.
  EngineViewController(int width, int height, const EngineProject& project);
  // Destroys the view and shuts the engine down, ending the application.
  ~EngineViewController();
  EngineViewController(const EngineViewController&) = delete;
  EngineViewController& operator=(const EngineViewController&) = delete;

  Engine* engine() const;
  EngineView* view() const;

  // Offered every message of the top-level window first; an answer means it was handled.
  std::optional<std::intptr_t> handleTopLevelWindowMessage(NativeWindow window, unsigned message,
                                                           std::uintptr_t wparam,
                                                           std::intptr_t lparam);
  void forceRedraw();

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The DPI of a monitor (96 when unknown).
int monitorDpi(NativeMonitor monitor);
// Re-synchronises the engine's output streams with the process's standard streams, after the
// host has reopened them on a new console.
void resyncOutputStreams();

}  // namespace corvane::engine
