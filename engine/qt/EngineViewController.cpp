/*
 * Forwards the public controller to its Impl, which is built from the view size and project.
 * Top-level window messages go instead to offerTopLevelWindowMessage, without touching the Impl.
 */
#include "engine/EngineViewController.h"

#include "EngineViewControllerImpl.h"
#include "TopLevelWindowHook.h"

namespace corvane::engine {

EngineViewController::EngineViewController(int width, int height, const EngineProject& project)
    : impl_(std::make_unique<Impl>(width, height, project)) {}

// Defaulted here, where Impl is a complete type, so the unique_ptr can delete it.
EngineViewController::~EngineViewController() = default;

Engine* EngineViewController::engine() const { return impl_->engine(); }

EngineView* EngineViewController::view() const { return impl_->view(); }

std::optional<std::intptr_t> EngineViewController::handleTopLevelWindowMessage(
    NativeWindow window, unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
  return offerTopLevelWindowMessage(window, message, wparam, lparam);
}

void EngineViewController::forceRedraw() { impl_->forceRedraw(); }

}  // namespace corvane::engine
