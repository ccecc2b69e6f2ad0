/*
 * Saves HOME, the XDG data and config folders and APPDATA, then points them into a temporary
 * folder until destruction restores them. Because qgetenv cannot tell an unset variable from an
 * empty one, a variable that was empty before comes back unset.
 */
#include "TemporaryHome.h"

namespace corvane::platform::local {

namespace {
// APPDATA holds the data folder on Windows.
const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "APPDATA"};
}  // namespace

TemporaryHome::TemporaryHome() {
  for (const char* name : kVariables) saved_.append({name, qgetenv(name)});
  qputenv("HOME", folder_.path().toUtf8());
  qputenv("XDG_DATA_HOME", folder_.filePath(QStringLiteral(".local/share")).toUtf8());
  qputenv("XDG_CONFIG_HOME", folder_.filePath(QStringLiteral(".config")).toUtf8());
  qputenv("APPDATA", folder_.filePath(QStringLiteral("AppData/Roaming")).toUtf8());
}

TemporaryHome::~TemporaryHome() {
  for (const auto& [name, value] : saved_) {
    if (value.isEmpty()) {
      qunsetenv(name.constData());
    } else {
      qputenv(name.constData(), value);
    }
  }
}

}  // namespace corvane::platform::local
