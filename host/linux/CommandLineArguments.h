#pragma once
// The program's arguments as the application's entry point receives them.

#include <string>
#include <vector>

namespace corvane::host {

// The arguments after the program name, in order; one that is not valid UTF-8 becomes an empty
// text in its place.
std::vector<std::string> argumentsAfterProgramName(int argc, const char* const* argv);

}  // namespace corvane::host
