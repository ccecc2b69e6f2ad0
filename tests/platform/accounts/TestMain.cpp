#include <gtest/gtest.h>

#include <QGuiApplication>

#include "TemporaryHome.h"

int main(int argc, char** argv) {
  // Listing the tests runs this too, outside CTest's environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Nothing below may ever reach the real user's folders, not even between fixtures.
  const corvane::platform::local::TemporaryHome processHome;
  QGuiApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
