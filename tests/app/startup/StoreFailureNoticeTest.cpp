#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <ostream>

#include "UiDriver.h"
#include "main/AppHost.h"
#include "main/LoginScreen.h"
#include "main/Startup.h"
#include "services/AppServices.h"

namespace corvane::app {
namespace {

using Cause = platform::StoreOpenFailure::Cause;
using test::UiDriver;

struct NoticeCase {
  const char* name;
  Cause cause;
  const char* path;
  const char* says;  // what tells this cause from the others
};

void PrintTo(const NoticeCase& notice, std::ostream* out) { *out << notice.name; }

class StoreFailureNoticeTest : public ::testing::TestWithParam<NoticeCase> {
 protected:
  void SetUp() override {
    view_ = std::make_unique<QWidget>();
    view_->resize(1280, 720);
    view_->show();
    setAppHost(AppHost{view_.get(), QString(), {}});
    // As the plug-ins leave it: no database, no accounts, only the reason.
    AppServices failed;
    failed.storeFailure = std::make_shared<platform::StoreOpenFailure>(platform::StoreOpenFailure{
        GetParam().cause, QString::fromUtf8(GetParam().path), QStringLiteral("[unavailable] x")});
    installServices(failed);
  }
  void TearDown() override {
    setAppHost({});
    installServices({});
  }

  QString noticeText() const { return UiDriver::visibleTexts(view_.get()).join(QLatin1Char('\n')); }

  std::unique_ptr<QWidget> view_;
};

TEST_P(StoreFailureNoticeTest, NamesTheFileAndTheCauseAndEndsWithCodeOneOnceRead) {
  testing::internal::CaptureStdout();
  main();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return UiDriver::findButton("Quitter", view_.get()); }));
  const std::string console = testing::internal::GetCapturedStdout();
  const QString text = noticeText();
  EXPECT_TRUE(text.contains("Impossible d'ouvrir les données de Corvane")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().path))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().says))) << text.toStdString();
  EXPECT_EQ(view_->findChild<LoginScreen*>(), nullptr);
  EXPECT_NE(console.find("[unavailable] x"), std::string::npos) << console;

  // Acknowledged through the button's accessibility action, as a screen-reader user does. The
  // notice ends the application's own loop, as it ends the program's: a loop of the test's own
  // would see every later exit as at once, since an exit holds until the application's loop
  // runs again.
  QObject pending;
  QTimer::singleShot(0, &pending, [&] {
    QAccessibleInterface* button =
        QAccessible::queryAccessibleInterface(UiDriver::findButton("Quitter", view_.get()));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  });
  QTimer::singleShot(10000, &pending, [] { QCoreApplication::exit(-1); });
  EXPECT_EQ(QCoreApplication::exec(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, StoreFailureNoticeTest,
    ::testing::Values(
        NoticeCase{"Damaged", Cause::Damaged, "/home/nadia/.local/share/Corvane/corvane.sqlite3",
                   "est endommagé"},
        NoticeCase{"Unwritable", Cause::Unwritable, "/mnt/lecture/Corvane/corvane.sqlite3",
                   "ne peut pas écrire"},
        NoticeCase{"MissingFolder", Cause::MissingFolder, "/media/cle/Corvane",
                   "n'existe pas et ne peut pas être créé"},
        NoticeCase{"DiskFull", Cause::DiskFull, "/home/plein/Corvane/corvane.sqlite3", "est plein"},
        NoticeCase{"Other", Cause::Other, "/home/autre/Corvane/corvane.sqlite3",
                   "ne peut pas être ouvert"}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::app
