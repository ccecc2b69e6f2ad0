#pragma once
// The engine's answer to a message of the host's top-level window, before the host handles it.
// UI thread only; needs the application object.

#include <cstdint>
#include <optional>

#include "engine/EngineViewController.h"

namespace corvane::engine {

// A result when something in the engine or the application handled the message.
std::optional<std::intptr_t> offerTopLevelWindowMessage(NativeWindow window, unsigned message,
                                                        std::uintptr_t wparam,
                                                        std::intptr_t lparam);

}  // namespace corvane::engine
