/*
 * Drives a HostWindow over the engine tests' application library. Creation returns before anything
 * is shown, and the window appears only after a later event-loop turn, with the engine view as its
 * only child. Closing the window tears down the engine and the pages the library built. An
 * application library that cannot be loaded makes creation fail, with a line on stderr.
 */
#include "HostWindow.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>

#include "HostProject.h"

namespace corvane::host {
namespace {

// The engine tests' application library, by absolute path.
engine::EngineProject testApplicationProject() {
  // hostProject supplies the arguments, which the test library records; the assets, ICU data and
  // library then come from the build's test data folder.
  engine::EngineProject project = hostProject({"--un", "deux"});
  const std::filesystem::path data = CORVANE_TEST_APP_DATA_DIR;
  project.assetsPath = data / "assets";
  project.icuDataPath = data / "icudtl.dat";
  project.applicationLibraryPath = data / "app.so";
  return project;
}

QLabel* testPage(const QWidget& window) {
  return window.findChild<QLabel*>(QStringLiteral("testPage"));
}

TEST(HostWindowTest, StaysHiddenUntilTheFirstFrameThenShowsTheViewFillingIt) {
  HostWindow window(testApplicationProject());
  ::testing::internal::CaptureStdout();
  // Standard output is captured before creation so that the "test app: service ..." lines the
  // library prints when it starts are kept.
  ASSERT_TRUE(window.createTopLevel(QStringLiteral("corvane_desk"), {10, 10}, {1280, 720}));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(testPage(window), nullptr) << "the application starts on the next turn";

  // Waits up to five seconds while the event loop runs; the library only starts, and the window
  // only shows, from within that loop.
  const bool shown = QTest::qWaitFor([&] { return window.isVisible(); }, 5000);
  const std::string output = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(shown);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("corvane_desk"));
  EXPECT_EQ(window.windowState(), Qt::WindowNoState);
  ASSERT_NE(testPage(window), nullptr);
  EXPECT_TRUE(testPage(window)->isVisible());
  const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(children.size(), 1);
  // The engine view is the one direct child and covers the whole client rectangle.
  EXPECT_EQ(children.first()->geometry(), window.rect());
  // The plug-ins were registered before the application started.
  EXPECT_NE(output.find("service cloud_firestore.DocumentDatabase"), std::string::npos) << output;
  EXPECT_NE(output.find("service firebase_auth.Authentication"), std::string::npos) << output;
}

TEST(HostWindowTest, ClosingEndsTheEngineAndTheApplicationsPages) {
  HostWindow window(testApplicationProject());
  ASSERT_TRUE(window.createTopLevel(QStringLiteral("corvane_desk"), {10, 10}, {1280, 720}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 5000));
  QPointer<QLabel> page = testPage(window);
  ASSERT_TRUE(page);

  window.close();
  EXPECT_FALSE(window.hasViewController());
  // The QPointer turns null once the library's page has been destroyed along with the engine.
  EXPECT_FALSE(page);
  EXPECT_FALSE(window.isVisible());
}

TEST(HostWindowTest, WithoutAnEngineCreationFailsAndTheWindowNeverShows) {
  engine::EngineProject project = testApplicationProject();
  project.applicationLibraryPath = "data/no-such-app.so";
  HostWindow window(project);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(window.createTopLevel(QStringLiteral("corvane_desk"), {10, 10}, {1280, 720}));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("cannot load the application library data/no-such-app.so"),
            std::string::npos)
      << errors;
  // Lets queued events run for 50 ms, so that a show scheduled for a later turn would have had its
  // chance to happen.
  QTest::qWait(50);
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace corvane::host
