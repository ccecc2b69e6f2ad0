/*
 * Gives each plug-in name one registrar, created on its first request, and keeps a shared list of
 * services keyed by name. Work that must wait for the first shown frame is queued until
 * firstFrameShown runs it; after that, such work runs at once. clear drops the queue and then the
 * services, newest first.
 */
#include "engine/PluginRegistrar.h"

#include <algorithm>

namespace corvane::engine {

PluginRegistrar::PluginRegistrar(PluginRegistry& registry, std::string pluginName)
    : registry_(registry), pluginName_(std::move(pluginName)) {}

// The search is linear, and a repeated name replaces the value in its original slot, so teardown
// order follows the first publish.
void PluginRegistrar::publishErased(const std::string& serviceName, std::shared_ptr<void> service) {
  auto& services = registry_.services_;
  const auto existing = std::find_if(services.begin(), services.end(),
                                     [&](const auto& entry) { return entry.first == serviceName; });
  if (existing != services.end()) {
    existing->second = std::move(service);
  } else {
    services.emplace_back(serviceName, std::move(service));
  }
}

void PluginRegistrar::afterFirstFrameShown(std::function<void()> work) {
  registry_.afterFirstFrameShown(std::move(work));
}

PluginRegistrar* PluginRegistry::registrarFor(const std::string& pluginName) {
  // operator[] inserts an empty slot on a name's first request, so pluginOrder_ gains each name
  // only once.
  auto& registrar = registrars_[pluginName];
  if (!registrar) {
    registrar = std::make_unique<PluginRegistrar>(*this, pluginName);
    pluginOrder_.push_back(pluginName);
  }
  return registrar.get();
}

// An unknown name gives null.
std::shared_ptr<void> PluginRegistry::serviceErased(const std::string& serviceName) const {
  for (const auto& [name, service] : services_) {
    if (name == serviceName) return service;
  }
  return nullptr;
}

void PluginRegistry::afterFirstFrameShown(std::function<void()> work) {
  if (firstFrameShown_) {
    work();
  } else {
    waitingForFirstFrame_.push_back(std::move(work));
  }
}

void PluginRegistry::firstFrameShown() {
  firstFrameShown_ = true;
  // Work asked for meanwhile runs at once.
  std::vector<std::function<void()>> waiting = std::move(waitingForFirstFrame_);
  // A moved-from vector is in an unspecified state; clear makes it certainly empty.
  waitingForFirstFrame_.clear();
  for (const auto& work : waiting) work();
}

void PluginRegistry::clear() {
  // Services are popped from the back, so the newest is released first.
  waitingForFirstFrame_.clear();
  while (!services_.empty()) services_.pop_back();
}

}  // namespace corvane::engine
