#pragma once
// The description of the application that the host hands to the engine.
// Standard C++ only: the Windows host includes it without Qt.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvane::engine {

struct EngineProject {
  std::filesystem::path assetsPath;   // relative paths are resolved against
  std::filesystem::path icuDataPath;  // the executable's folder
  std::filesystem::path applicationLibraryPath;
  std::string entryPointName;                    // empty: the library's default entry point
  std::vector<std::string> entryPointArguments;  // UTF-8
  std::int64_t firstOption = 0;
  std::int64_t secondOption = 0;
};

}  // namespace corvane::engine
