#include "engine/EngineViewController.h"

#include "EngineViewControllerImpl.h"

namespace corvane::engine {

EngineViewController::EngineViewController(int width, int height, const EngineProject& project)
    : impl_(std::make_unique<Impl>(width, height, project)) {}

EngineViewController::~EngineViewController() = default;

Engine* EngineViewController::engine() const { return impl_->engine(); }

EngineView* EngineViewController::view() const { return impl_->view(); }

std::optional<std::intptr_t> EngineViewController::handleTopLevelWindowMessage(NativeWindow,
                                                                               unsigned,
                                                                               std::uintptr_t,
                                                                               std::intptr_t) {
  // Qt delivers the window's events to the view itself; nothing is left for the engine to answer.
  return std::nullopt;
}

void EngineViewController::forceRedraw() { impl_->forceRedraw(); }

}  // namespace corvane::engine
