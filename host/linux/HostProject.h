#pragma once
// The description of the application that corvane_desk hands to the engine.

#include <string>
#include <vector>

#include "engine/EngineProject.h"

namespace corvane::host {

// data/assets, data/icudtl.dat and data/app.so (relative: the engine resolves them), the
// library's default entry point, `arguments`, both options 0.
engine::EngineProject hostProject(std::vector<std::string> arguments);

}  // namespace corvane::host
