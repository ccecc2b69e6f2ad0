/*
 * Publishes a new Qt-based printing object under the printing service name; there is no failure
 * handling.
 */
#include <memory>

#include "PluginRegistrations.h"
#include "engine/PluginRegistrar.h"
#include "local/QtPrinting.h"
#include "platform/ServiceNames.h"

namespace corvane::host {

void RegisterPrintingPlugin(engine::PluginRegistrar* registrar) {
  registrar->publish<platform::Printing>(platform::services::kPrinting,
                                         std::make_shared<platform::local::QtPrinting>());
}

}  // namespace corvane::host
