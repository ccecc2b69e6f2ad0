#include "ExecutableFolder.h"

#include <QCoreApplication>
#include <QFile>

namespace corvane::engine {

std::filesystem::path resolveAgainstExecutableFolder(const std::filesystem::path& path) {
  if (path.is_absolute()) return path;
  const std::filesystem::path folder =
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  return (folder / path).lexically_normal();
}

}  // namespace corvane::engine
