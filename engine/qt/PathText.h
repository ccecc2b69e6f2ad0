#pragma once
// Paths between the standard library and Qt, without passing through a narrow encoding: on
// Windows a narrow path is in the ANSI code page, which cannot hold every folder name a user has.

#include <QString>

#include <filesystem>
#include <string>

namespace corvane::engine {

inline QString toQString(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

inline std::filesystem::path toPath(const QString& text) {
  return std::filesystem::path(text.toStdU16String());
}

// For messages: the path as UTF-8.
inline std::string toUtf8(const std::filesystem::path& path) {
  return toQString(path).toStdString();
}

}  // namespace corvane::engine
