#pragma once
// The contract between the Qt engine and the application library it loads.

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace corvane::engine {

class PluginRegistry;

struct AppEntryContext {
  QWidget* view = nullptr;  // the application fills it with its pages
  const PluginRegistry* plugins = nullptr;
  std::string assetsPath;  // absolute; holds fonts/ among others
  std::vector<std::string> arguments;
  // Runs work once the first frame is on screen (see PluginRegistrar::afterFirstFrameShown).
  std::function<void(std::function<void()>)> afterFirstFrameShown;
};

using AppEntryPoint = void (*)(AppEntryContext* context);

// The symbol the engine runs when the project names no entry point.
inline constexpr const char* kDefaultEntryPoint = "corvane_app_main";

}  // namespace corvane::engine
