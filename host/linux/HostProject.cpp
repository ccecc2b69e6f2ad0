/*
 * Builds the engine's project: fixed paths under the relative folder data, and the arguments moved
 * in for the entry point.
 */
#include "HostProject.h"

namespace corvane::host {

engine::EngineProject hostProject(std::vector<std::string> arguments) {
  const std::filesystem::path data = "data";
  engine::EngineProject project;
  project.assetsPath = data / "assets";
  project.icuDataPath = data / "icudtl.dat";
  project.applicationLibraryPath = data / "app.so";
  project.entryPointArguments = std::move(arguments);
  return project;
}

}  // namespace corvane::host
