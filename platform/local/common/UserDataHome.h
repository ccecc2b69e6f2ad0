#pragma once
// The folder where the user's programs keep their data, one implementation per operating system
// (posix/, windows/). Tests move it by its environment variable.

#include <QString>

namespace corvane::platform::local {

// Linux: $XDG_DATA_HOME (default ~/.local/share). Windows: the user's roaming application data
// (%APPDATA%, else the RoamingAppData known folder).
QString userDataHome();

}  // namespace corvane::platform::local
