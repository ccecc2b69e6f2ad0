/*
 * Runs the engine inside a Win32Window: OnCreated makes the view controller at the client size,
 * registers the plug-ins, reparents the engine's window as the child view and shows the top level
 * on the first frame. HandleMessage offers messages to the engine first; OnDestroyed drops the
 * controller before the base class tears the window down.
 */
#include "HostWindow.h"

#include "PluginRegistrations.h"

namespace corvane::host {

HostWindow::HostWindow(const engine::EngineProject& project) : project_(project) {}

HostWindow::~HostWindow() = default;

bool HostWindow::OnCreated() {
  if (!Win32Window::OnCreated()) return false;

  const RECT frame = ClientArea();
  viewController_ = std::make_unique<engine::EngineViewController>(
      frame.right - frame.left, frame.bottom - frame.top, project_);
  engine::Engine* engine = viewController_->engine();
  engine::EngineView* view = viewController_->view();
  if (!engine || !view) return false;

  RegisterAllPlugins(engine);
  SetChildView(static_cast<HWND>(view->nativeWindow()));
  engine->setNextFrameCallback([this] { ShowTopLevel(); });
  viewController_->forceRedraw();
  return true;
}

LRESULT HostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (viewController_) {
    const auto answer = viewController_->handleTopLevelWindowMessage(
        window, message, static_cast<std::uintptr_t>(wparam), static_cast<std::intptr_t>(lparam));
    if (answer) return static_cast<LRESULT>(*answer);
  }
  // A font change the engine did not answer also reloads its system fonts, then still goes on to
  // the base class.
  if (message == WM_FONTCHANGE && viewController_) {
    if (engine::Engine* engine = viewController_->engine()) engine->reloadSystemFonts();
  }
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void HostWindow::OnDestroyed() {
  // Cleared before deletion, so that messages the engine's shutdown triggers find no controller.
  auto stopping = std::move(viewController_);
  stopping.reset();
  Win32Window::OnDestroyed();
}

}  // namespace corvane::host
