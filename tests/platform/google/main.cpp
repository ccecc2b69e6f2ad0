// One widget application for every test, in a temporary home so no real user data is touched.

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void setIfUnset(const char* name, const QByteArray& value) {
  if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  const QByteArray path = home.path().toLocal8Bit();
  qputenv("HOME", path);
  qputenv("XDG_DATA_HOME", path + "/data");
  qputenv("XDG_CONFIG_HOME", path + "/config");
  qputenv("XDG_CACHE_HOME", path + "/cache");
  // The browser engine needs both to run headless as root.
  setIfUnset("QT_QPA_PLATFORM", "offscreen");
  setIfUnset("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
