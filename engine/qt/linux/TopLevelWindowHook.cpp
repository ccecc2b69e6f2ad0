#include "../TopLevelWindowHook.h"

namespace corvane::engine {

std::optional<std::intptr_t> offerTopLevelWindowMessage(NativeWindow, unsigned, std::uintptr_t,
                                                        std::intptr_t) {
  // Qt delivers the window's events to the view itself; nothing is left for the engine to answer.
  return std::nullopt;
}

}  // namespace corvane::engine
