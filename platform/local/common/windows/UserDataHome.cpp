#include "UserDataHome.h"

#include <QDir>

#include <shlobj.h>

namespace corvane::platform::local {

namespace {

QString roamingAppDataKnownFolder() {
  PWSTR path = nullptr;
  QString folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path)))
    folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
  CoTaskMemFree(path);
  return folder;
}

}  // namespace

// Windows sets %APPDATA% to the known folder in every user's environment.
QString userDataHome() {
  const QString base = qEnvironmentVariable("APPDATA");
  return base.isEmpty() ? roamingAppDataKnownFolder() : QDir::fromNativeSeparators(base);
}

}  // namespace corvane::platform::local
