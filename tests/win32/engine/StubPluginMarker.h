#pragma once
// What every stub plug-in of the host tests does when it is registered: it publishes, under its
// plug-in's name, a marker that names its registration function, through the registrar it was
// handed. Whichever engine the tests run on.

#include <memory>
#include <string>

#include "engine/PluginRegistrar.h"

namespace corvane::host {

inline void PublishStubMarker(const char* function, engine::PluginRegistrar* registrar) {
  registrar->publish(registrar->pluginName(), std::make_shared<std::string>(function));
}

}  // namespace corvane::host
