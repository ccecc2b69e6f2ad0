// main() of the widget tests: an offscreen application whose home and data folders are a fresh
// temporary folder, so no test ever touches the real user's files.

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

namespace {

void setIfUnset(const char* name, const QByteArray& value) {
  if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid()) return 2;
  const QByteArray path = home.path().toLocal8Bit();
  qputenv("HOME", path);
  qputenv("XDG_DATA_HOME", path + "/.local/share");
  qputenv("XDG_CONFIG_HOME", path + "/.config");
  qputenv("XDG_CACHE_HOME", path + "/.cache");
  qputenv("APPDATA", path + "/AppData/Roaming");  // the data folder's home on Windows
  setIfUnset("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
