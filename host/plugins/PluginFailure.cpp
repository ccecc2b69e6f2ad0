/*
 * Writes one prefixed line naming the plug-in and the error's message, flushed at once.
 */
#include "PluginFailure.h"

#include <cstdio>

namespace corvane::host {

void reportPluginFailure(const char* pluginName, const std::exception& error) {
  std::fprintf(stderr, "corvane_desk: the plug-in %s cannot start: %s\n", pluginName, error.what());
  std::fflush(stderr);
}

}  // namespace corvane::host
