#pragma once
// The application library loaded into the process, kept loaded while this object lives.
// UI thread only.

#include <filesystem>
#include <string>

#include "engine/AppEntry.h"

namespace corvane::engine {

class ApplicationLibrary {
 public:
  // Loads `file` (an absolute path); loaded() tells whether it worked, error() why not.
  explicit ApplicationLibrary(const std::filesystem::path& file);
  ~ApplicationLibrary();
  ApplicationLibrary(const ApplicationLibrary&) = delete;
  ApplicationLibrary& operator=(const ApplicationLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  // The loader's reason for the last failure (loading or looking up a symbol).
  const std::string& error() const { return error_; }

  // The exported entry point of that name, or null (with error() set).
  AppEntryPoint entryPoint(const std::string& name);

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace corvane::engine
