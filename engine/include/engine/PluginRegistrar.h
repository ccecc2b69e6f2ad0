#pragma once
// Plug-ins publish their services through the registrar the engine hands out for their name;
// the application looks the services up by service name. Standard C++ only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvane::engine {

class PluginRegistry;

class PluginRegistrar {
 public:
  PluginRegistrar(PluginRegistry& registry, std::string pluginName);

  const std::string& pluginName() const { return pluginName_; }

  template <typename Interface>
  void publish(const std::string& serviceName, std::shared_ptr<Interface> service) {
    publishErased(serviceName, std::static_pointer_cast<void>(std::move(service)));
  }

  // Runs `work` on the UI thread once the application's first frame is on screen (at once when
  // it already is): for what the first frame does not need, so that it does not slow the start.
  void afterFirstFrameShown(std::function<void()> work);

 private:
  void publishErased(const std::string& serviceName, std::shared_ptr<void> service);

  PluginRegistry& registry_;
  std::string pluginName_;
};

// Owned by the engine; lives as long as the running application. Single-threaded (UI thread).
class PluginRegistry {
 public:
  // The same registrar for the same name; plug-ins are remembered in the order first asked for.
  PluginRegistrar* registrarFor(const std::string& pluginName);
  const std::vector<std::string>& pluginOrder() const { return pluginOrder_; }

  // The service published under that name, or null. `Interface` must be the type it was
  // published as.
  template <typename Interface>
  std::shared_ptr<Interface> service(const std::string& serviceName) const {
    return std::static_pointer_cast<Interface>(serviceErased(serviceName));
  }

  // Work asked for before the first frame was on screen waits here, in the order asked; once
  // the engine says the frame is shown, the waiting work runs and later work runs at once.
  void afterFirstFrameShown(std::function<void()> work);
  void firstFrameShown();

  // Drops every service, newest first, so later plug-ins may rely on earlier ones.
  void clear();
  ~PluginRegistry() { clear(); }

 private:
  friend class PluginRegistrar;
  std::shared_ptr<void> serviceErased(const std::string& serviceName) const;

  std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars_;
  std::vector<std::string> pluginOrder_;
  std::vector<std::pair<std::string, std::shared_ptr<void>>> services_;
  std::vector<std::function<void()>> waitingForFirstFrame_;
  bool firstFrameShown_ = false;
};

}  // namespace corvane::engine
