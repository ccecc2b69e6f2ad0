#pragma once
// Plug-ins publish their services through the registrar the engine hands out for their name;
// the application looks the services up by service name. Standard C++ only.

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

  // Drops every service, newest first, so later plug-ins may rely on earlier ones.
  void clear();
  ~PluginRegistry() { clear(); }

 private:
  friend class PluginRegistrar;
  std::shared_ptr<void> serviceErased(const std::string& serviceName) const;

  std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars_;
  std::vector<std::string> pluginOrder_;
  std::vector<std::pair<std::string, std::shared_ptr<void>>> services_;
};

}  // namespace corvane::engine
