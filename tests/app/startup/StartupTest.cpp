/*
 * Runs the program's main() with a plain QWidget registered as the app host, then checks what ends
 * up inside that widget. On success this is the sign-in page and the CorvaneApp root object, and
 * Qt's stock dialogs show French text. When the cloud app or the services cannot start, nothing is
 * built and only a console line is left. The fixture creates the host view before each test and
 * resets the host afterwards. A separate test checks that initializeDateFormatting alone makes
 * French month names available.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPromise>
#include <QWidget>

#include "TestBackend.h"
#include "UiDriver.h"
#include "main/AppHost.h"
#include "main/CorvaneApp.h"
#include "main/LoginScreen.h"
#include "main/Startup.h"
#include "services/AppServices.h"

namespace corvane::app {
namespace {

using test::UiDriver;

// A cloud app whose initialization future finishes with an invalid-argument CloudError rather than
// a value, so startup only learns of the failure through that future.
class RefusingCloudApp : public platform::CloudApp {
 public:
  QFuture<void> initializeApp(const platform::CloudOptions&) override {
    QPromise<void> promise;
    promise.start();
    // The exception is stored in the future, and finish() marks it done so that whoever waits on
    // it resumes and rethrows.
    promise.setException(platform::CloudError("invalid-argument", "no project"));
    promise.finish();
    return promise.future();
  }
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view_ = std::make_unique<QWidget>();
    view_->resize(1280, 720);
    // Registers the fresh view as the place main() builds into. TearDown installs a default
    // AppHost so no later test reaches this view after it is destroyed.
    setAppHost(AppHost{view_.get(), QString(), {}});
  }
  void TearDown() override { setAppHost({}); }

  bool showsSignInPage() const { return view_->findChild<LoginScreen*>() != nullptr; }

  test::TestBackend backend_;
  std::unique_ptr<QWidget> view_;
};

TEST_F(StartupTest, StartsTheRootObjectWithTheSignInPage) {
  main();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return showsSignInPage(); }));
  EXPECT_NE(view_->findChild<CorvaneApp*>(), nullptr);
}

TEST_F(StartupTest, QtsOwnDialogsSpeakFrench) {
  main();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return showsSignInPage(); }));
  QFileDialog files;
  // Forces Qt's own widget-based dialog, so its labels come from Qt's translations rather than
  // from the platform's dialog.
  files.setOption(QFileDialog::DontUseNativeDialog);
  QPrinter printer;
  QPrintDialog print(&printer);
  QPrintPreviewDialog preview(&printer);
  struct Case {
    QDialog* dialog;
    QStringList texts;
  };
  const Case cases[] = {
      {&files, {"Voir dans :", "Fichiers de type :"}},
      {&print, {"Imprimer dans un fichier (PDF)"}},
      {&preview, {"Page suivante", "Mise en page"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(UiDriver::showActive(c.dialog));
    QStringList shown = UiDriver::visibleTexts(c.dialog);
    // Combo box items and actions are not picked up as visible labels, so their texts are gathered
    // separately before each expected string is looked up.
    for (const QComboBox* choices : c.dialog->findChildren<QComboBox*>())
      for (int index = 0; index < choices->count(); ++index) shown.append(choices->itemText(index));
    for (const QAction* action : c.dialog->findChildren<QAction*>()) shown.append(action->text());
    for (const QString& text : c.texts) EXPECT_TRUE(shown.contains(text)) << text.toStdString();
    c.dialog->hide();
  }
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("Aperçu avant impression"));
}

TEST_F(StartupTest, ShowsTheSignInPageEvenWhenAnAccountIsStillSignedIn) {
  backend_.signInNewAccount("reste@exemple.fr", "secret1");
  main();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return showsSignInPage(); }));
}

TEST_F(StartupTest, ACloudAppThatCannotStartLeavesNoPageAndReportsTheError) {
  // Starts from the services currently installed and replaces only the cloud app, so the failure
  // comes from that app alone.
  AppServices refusing = services();
  refusing.cloudApp = std::make_shared<RefusingCloudApp>();
  installServices(refusing);
  testing::internal::CaptureStderr();
  main();
  // The condition never holds, so this only spins the event loop for 300 ms, giving the failed
  // future time to be reported on stderr.
  UiDriver::waitUntil([] { return false; }, std::chrono::milliseconds(300));
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(showsSignInPage());
  EXPECT_EQ(view_->findChild<CorvaneApp*>(), nullptr);
  EXPECT_NE(console.find("Unhandled Exception: [invalid-argument] no project"), std::string::npos)
      << console;
}

TEST_F(StartupTest, MissingServicesAreReportedInsteadOfCrashing) {
  // With an empty set of services, main() is expected to build nothing and to write one
  // unhandled-exception line naming the unavailable code.
  installServices({});
  testing::internal::CaptureStderr();
  main();
  UiDriver::waitUntil([] { return false; }, std::chrono::milliseconds(300));
  const std::string console = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(showsSignInPage());
  EXPECT_NE(console.find("Unhandled Exception: [unavailable] services not registered"),
            std::string::npos)
      << console;
}

TEST(DateFormattingTest, FrenchDatesFormatWithoutTheScreenLoadingAnything) {
  test::await(initializeDateFormatting());
  EXPECT_EQ(
      QLocale(QStringLiteral("fr_FR")).toString(QDate(2026, 12, 16), QStringLiteral("d MMMM yyyy")),
      QString::fromUtf8("16 décembre 2026"));
}

}  // namespace
}  // namespace corvane::app
