/*
 * Turns a project-relative path into an absolute one under the running executable's folder.
 */
#include "ExecutableFolder.h"

#include <QCoreApplication>

#include "PathText.h"

namespace corvane::engine {

std::filesystem::path resolveAgainstExecutableFolder(const std::filesystem::path& path) {
  if (path.is_absolute()) return path;
  // lexically_normal folds "." and ".." without touching the disk, e.g. "../assets" under
  // /opt/app/bin becomes /opt/app/assets.
  return (toPath(QCoreApplication::applicationDirPath()) / path).lexically_normal();
}

}  // namespace corvane::engine
