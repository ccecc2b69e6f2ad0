#pragma once
// Where the engine looks for the project's relative paths.

#include <filesystem>

namespace corvane::engine {

// `path` itself when absolute, otherwise `path` under the running executable's folder.
// Needs the application object (QCoreApplication) to exist.
std::filesystem::path resolveAgainstExecutableFolder(const std::filesystem::path& path);

}  // namespace corvane::engine
