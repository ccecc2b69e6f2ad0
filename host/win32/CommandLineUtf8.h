#pragma once
// UTF-16 to UTF-8 conversion of the process's command line. Any thread.

#include <string>
#include <vector>

namespace corvane::host {

// The arguments after the program name, in order, each as UTF-8; an argument that is not valid
// UTF-16 becomes an empty text in its place. Empty when the command line cannot be split.
std::vector<std::string> CommandLineArgumentsUtf8();

// `text` (NUL-terminated, may be null) as UTF-8; empty for null, empty or invalid UTF-16 (an
// unpaired surrogate).
std::string WideToUtf8(const wchar_t* text);

}  // namespace corvane::host
