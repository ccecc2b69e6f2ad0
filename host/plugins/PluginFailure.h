#pragma once
// How a plug-in that cannot start says so: one line on standard error. The application then
// finds the plug-in's services missing and reports that itself.

#include <exception>

namespace corvane::host {

void reportPluginFailure(const char* pluginName, const std::exception& error);

}  // namespace corvane::host
