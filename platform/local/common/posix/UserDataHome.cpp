/*
 * Uses $XDG_DATA_HOME when it is set and not empty, otherwise ~/.local/share in the home folder.
 */
#include "UserDataHome.h"

#include <QDir>

namespace corvane::platform::local {

QString userDataHome() {
  const QString base = qEnvironmentVariable("XDG_DATA_HOME");
  return base.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : base;
}

}  // namespace corvane::platform::local
