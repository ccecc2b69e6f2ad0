/*
 * Exercises EngineViewController with a test application library shipped beside the test
 * executable. The entry point runs on a later event-loop turn, after the host has published
 * plug-in services, and reports what it received to a TestProbe. Also covered: named entry points,
 * and construction failures that leave a null engine and view plus exactly one stderr line. So are
 * next-frame callbacks, work held until the first frame is on screen, teardown order, registrar
 * reuse and font reloading.
 */
#include "engine/EngineViewController.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "TestProbe.h"
#include "engine/PluginRegistrar.h"

namespace corvane::engine {
namespace {

using testing::kTestProbePlugin;
using testing::kTestProbeService;
using testing::TestProbe;

// The test application library sits beside the test executable, in data/ as the host ships it.
EngineProject shippedProject() {
  // Relative paths; as the first test's expected assets path shows, they are resolved against the
  // executable's folder, not the working directory.
  EngineProject project;
  project.assetsPath = "data/assets";
  project.icuDataPath = "data/icudtl.dat";
  project.applicationLibraryPath = "data/app.so";
  return project;
}

std::shared_ptr<TestProbe> publishProbe(EngineViewController& controller) {
  auto probe = std::make_shared<TestProbe>();
  // The probe reaches the test library's entry point only through this published service, so
  // publishing must happen before the next event-loop turn.
  controller.engine()->registrarForPlugin(kTestProbePlugin)->publish(kTestProbeService, probe);
  return probe;
}

QWidget* viewWidget(const EngineViewController& controller) {
  // The view's native window is taken to be a QWidget here.
  return static_cast<QWidget*>(controller.view()->nativeWindow());
}

TEST(EngineViewControllerTest, RunsTheEntryPointOnTheNextTurnWithViewArgumentsAndServices) {
  EngineProject project = shippedProject();
  // A UTF-8 accented word, a two-word argument and an empty one; all three must arrive unchanged,
  // neither split nor dropped.
  project.entryPointArguments = {"premi\xC3\xA8re", "deux mots", ""};
  EngineViewController controller(640, 480, project);
  ASSERT_NE(controller.engine(), nullptr);
  ASSERT_NE(controller.view(), nullptr);
  const auto probe = publishProbe(controller);
  EXPECT_EQ(probe->entryRuns, 0) << "the host must be able to register its plug-ins first";

  ASSERT_TRUE(QTest::qWaitFor([&] { return probe->entryRuns > 0; }, 5000));
  EXPECT_EQ(probe->entryRuns, 1);
  // With no entry point name set, the library's default entry point runs.
  EXPECT_EQ(probe->entryName, "default");
  EXPECT_EQ(probe->arguments, project.entryPointArguments);
  EXPECT_EQ(probe->view, viewWidget(controller));
  EXPECT_EQ(viewWidget(controller)->size(), QSize(640, 480));
  const QString expectedAssets =
      QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("data/assets"));
  EXPECT_EQ(QString::fromStdString(probe->assetsPath), expectedAssets);
  ASSERT_TRUE(probe->page);
  EXPECT_EQ(probe->page->parentWidget(), viewWidget(controller));
  // The test library builds a QLabel page parented to the view.
  EXPECT_EQ(qobject_cast<QLabel*>(probe->page.data())->text(), QStringLiteral("Page de test"));
}

TEST(EngineViewControllerTest, AMissingIcuDataFileIsFine) {
  const EngineProject project = shippedProject();
  // Precondition: no ICU data file is shipped in data/, so construction is checked without one.
  ASSERT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + "/data/icudtl.dat"));
  EngineViewController controller(100, 100, project);
  EXPECT_NE(controller.engine(), nullptr);
  EXPECT_NE(controller.view(), nullptr);
}

TEST(EngineViewControllerTest, RunsTheNamedEntryPoint) {
  EngineProject project = shippedProject();
  project.entryPointName = "corvane_test_named_entry";
  EngineViewController controller(100, 100, project);
  ASSERT_NE(controller.engine(), nullptr);
  const auto probe = publishProbe(controller);
  ASSERT_TRUE(QTest::qWaitFor([&] { return probe->entryRuns > 0; }, 5000));
  EXPECT_EQ(probe->entryName, "named");
}

TEST(EngineViewControllerTest, DeletedBeforeTheNextTurnTheEntryPointNeverRuns) {
  auto probe = std::make_shared<TestProbe>();
  {
    EngineViewController controller(100, 100, shippedProject());
    controller.engine()->registrarForPlugin(kTestProbePlugin)->publish(kTestProbeService, probe);
  }
  // Fifty milliseconds of event processing would have run a queued start, so no run proves that
  // destroying the controller cancelled it.
  QTest::qWait(50);
  EXPECT_EQ(probe->entryRuns, 0);
}

struct FailingProject {
  const char* name;
  std::function<EngineProject(const QString& folder)> project;
  // A fragment that must appear in the captured stderr output.
  const char* expectedLine;

  // Gives each parameter its readable name in test output.
  friend void PrintTo(const FailingProject& project, std::ostream* out) { *out << project.name; }
};

class EngineViewControllerFailureTest : public ::testing::TestWithParam<FailingProject> {};

TEST_P(EngineViewControllerFailureTest, AnswersNullEngineAndViewWithOneClearLine) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // An assets folder exists so that only the library can fail in the library cases; broken.so is a
  // text file that cannot be loaded as a shared library.
  QDir(folder.path()).mkpath(QStringLiteral("data/assets"));
  QFile broken(folder.filePath(QStringLiteral("data/broken.so")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("this is not a shared library\n");
  broken.close();

  ::testing::internal::CaptureStderr();
  EngineViewController controller(100, 100, GetParam().project(folder.path()));
  const std::string errors = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(controller.engine(), nullptr);
  EXPECT_EQ(controller.view(), nullptr);
  EXPECT_NE(errors.find(GetParam().expectedLine), std::string::npos) << errors;
  // Exactly one newline: the failure is reported once, on a single line.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  // forceRedraw with no engine must return without effect.
  controller.forceRedraw();  // harmless without an engine
}

// Points the library and assets inside the given folder; the ICU path and entry point name stay as
// shipped.
EngineProject projectIn(const QString& folder, const char* library, const char* assets) {
  EngineProject project = shippedProject();
  project.assetsPath = (folder + "/" + assets).toStdString();
  project.applicationLibraryPath = (folder + "/" + library).toStdString();
  return project;
}

INSTANTIATE_TEST_SUITE_P(
    Projects, EngineViewControllerFailureTest,
    ::testing::Values(FailingProject{"MissingLibrary",
                                     [](const QString& folder) {
                                       // No data/app.so exists inside the temporary folder.
                                       return projectIn(folder, "data/app.so", "data/assets");
                                     },
                                     "cannot load the application library "},
                      FailingProject{"BrokenLibrary",
                                     [](const QString& folder) {
                                       return projectIn(folder, "data/broken.so", "data/assets");
                                     },
                                     "cannot load the application library "},
                      FailingProject{
                          "MissingEntryPoint",
                          [](const QString&) {
                            // The shipped library loads but has no entry point of this name; the
                            // expected line names the library by its relative path, as configured.
                            EngineProject project = shippedProject();
                            project.entryPointName = "no_such_entry";
                            return project;
                          },
                          "the application library data/app.so has no entry point no_such_entry: "},
                      FailingProject{"MissingAssetsFolder",
                                     [](const QString& folder) {
                                       EngineProject project = shippedProject();
                                       // Only the assets folder is wrong; the library is the
                                       // shipped one.
                                       project.assetsPath =
                                           (folder + "/data/no-assets").toStdString();
                                       return project;
                                     },
                                     "cannot find the assets folder "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineViewControllerTest, MissingLibraryLineNamesThePathAsGiven) {
  EngineProject project = shippedProject();
  project.applicationLibraryPath = "data/missing-app.so";
  ::testing::internal::CaptureStderr();
  EngineViewController controller(100, 100, project);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  // The path appears exactly as configured, still relative, between ': ' separators.
  EXPECT_NE(errors.find(": cannot load the application library data/missing-app.so: "),
            std::string::npos)
      << errors;
}

TEST(EngineViewControllerTest, NextFrameCallbackFiresOnceAfterTheEntryPointWhileHidden) {
  EngineViewController controller(200, 100, shippedProject());
  const auto probe = publishProbe(controller);
  int calls = 0;
  int entryRunsAtFrame = -1;
  // Records entryRuns when the callback fires, to show the first frame comes after the entry point
  // has run.
  controller.engine()->setNextFrameCallback([&] {
    ++calls;
    entryRunsAtFrame = probe->entryRuns;
  });
  controller.forceRedraw();

  ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
  EXPECT_EQ(entryRunsAtFrame, 1) << "the first frame comes after the application has started";
  EXPECT_FALSE(viewWidget(controller)->isVisible());
  // A second redraw must not call the callback again, because it fires only for the next frame
  // after it is set.
  controller.forceRedraw();
  QTest::qWait(50);
  EXPECT_EQ(calls, 1);
}

TEST(EngineViewControllerTest, NextFrameCallbackFiresAfterThePaintOfAVisibleView) {
  EngineViewController controller(200, 100, shippedProject());
  const auto probe = publishProbe(controller);
  ASSERT_TRUE(QTest::qWaitFor([&] { return probe->entryRuns > 0; }, 5000));
  QWidget* view = viewWidget(controller);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  // Lets the first paints finish, so they cannot count as the frame the callback waits for.
  QTest::qWait(20);

  int calls = 0;
  controller.engine()->setNextFrameCallback([&] { ++calls; });
  QTest::qWait(20);
  EXPECT_EQ(calls, 0) << "no frame was rendered since the callback was set";
  controller.forceRedraw();
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
  // A further paint after the callback has fired must not call it again.
  view->update();
  QTest::qWait(50);
  EXPECT_EQ(calls, 1);
}

TEST(EngineViewControllerTest, WorkAfterTheFirstFrameWaitsUntilTheViewIsOnScreen) {
  EngineViewController controller(200, 100, shippedProject());
  std::vector<std::string> ran;
  PluginRegistrar* registrar = controller.engine()->registrarForPlugin("LatePlugin");
  // Work queued before the view is shown runs later, in the order it was queued.
  registrar->afterFirstFrameShown([&] { ran.push_back("first"); });
  registrar->afterFirstFrameShown([&] { ran.push_back("second"); });
  bool rendered = false;
  controller.engine()->setNextFrameCallback([&] { rendered = true; });
  controller.forceRedraw();
  ASSERT_TRUE(QTest::qWaitFor([&] { return rendered; }, 5000));
  QTest::qWait(20);
  // Rendering a frame while the view is hidden does not count as the first frame shown.
  EXPECT_TRUE(ran.empty()) << "the hidden first frame is not on screen yet";

  viewWidget(controller)->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, 5000));
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  registrar->afterFirstFrameShown([&] { ran.push_back("late"); });
  // Once the first frame has been shown, new work runs synchronously inside afterFirstFrameShown.
  EXPECT_EQ(ran.back(), "late") << "once on screen, work runs at once";
}

// Logs when it is destroyed, marking the moment its last shared owner, here the engine holding the
// published service, lets go.
class ReleaseWitness {
 public:
  explicit ReleaseWitness(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
  ~ReleaseWitness() { log_->push_back("service released"); }

 private:
  std::shared_ptr<std::vector<std::string>> log_;
};

TEST(EngineViewControllerTest, DeletingTheControllerEndsThePagesThenTheServices) {
  auto controller = std::make_unique<EngineViewController>(100, 100, shippedProject());
  const auto probe = publishProbe(*controller);
  controller->engine()
      ->registrarForPlugin("WitnessPlugin")
      ->publish("test.Witness", std::make_shared<ReleaseWitness>(probe->log));
  ASSERT_TRUE(QTest::qWaitFor([&] { return probe->entryRuns > 0; }, 5000));
  ASSERT_TRUE(probe->page);

  // The host's window adopts the view; the controller still ends it.
  QWidget window;
  // Reparenting hands the view to the window, yet destroying the controller must still remove it
  // from the window.
  viewWidget(*controller)->setParent(&window);
  controller.reset();

  EXPECT_FALSE(probe->page);
  EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
  // Pages are destroyed before the published services are released.
  EXPECT_EQ(*probe->log, (std::vector<std::string>{"page destroyed", "service released"}));
}

TEST(EngineViewControllerTest, HandsOutTheSameRegistrarForTheSameName) {
  EngineViewController controller(100, 100, shippedProject());
  Engine* engine = controller.engine();
  PluginRegistrar* first = engine->registrarForPlugin("FirstPlugin");
  // The same name gives back the same pointer, and a different name gives a different registrar.
  EXPECT_EQ(engine->registrarForPlugin("FirstPlugin"), first);
  EXPECT_EQ(first->pluginName(), "FirstPlugin");
  EXPECT_NE(engine->registrarForPlugin("SecondPlugin"), first);
}

TEST(EngineViewControllerTest, TheTopLevelHookAnswersNothing) {
  EngineViewController controller(100, 100, shippedProject());
  QWidget window;
  // The hook answers no message; an empty optional leaves the message for the host to handle.
  EXPECT_FALSE(controller.handleTopLevelWindowMessage(&window, 0x10, 0, 0).has_value());
}

TEST(EngineViewControllerTest, ReloadingFontsKeepsThePagesAndRendersAFrame) {
  EngineViewController controller(100, 100, shippedProject());
  const auto probe = publishProbe(controller);
  ASSERT_TRUE(QTest::qWaitFor([&] { return probe->entryRuns > 0; }, 5000));
  int calls = 0;
  controller.engine()->setNextFrameCallback([&] { ++calls; });
  // Reloading system fonts must render a new frame without destroying the existing page.
  controller.engine()->reloadSystemFonts();
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
  EXPECT_TRUE(probe->page);
}

// A null monitor handle yields the default of 96 DPI.
TEST(MonitorDpiTest, AnUnknownMonitorCountsAs96) { EXPECT_EQ(monitorDpi(nullptr), 96); }

}  // namespace
}  // namespace corvane::engine
