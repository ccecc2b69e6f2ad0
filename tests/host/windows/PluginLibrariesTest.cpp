// The plug-ins that the Windows program loads as libraries of their own: what each publishes
// through the registrar it is handed works from the executable's side.

#include "PluginRegistrations.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QTemporaryDir>

#include "TestBackend.h"
#include "engine/PluginRegistrar.h"
#include "platform/DesktopServices.h"
#include "platform/FilePicker.h"
#include "platform/OAuthWindow.h"
#include "platform/Printing.h"
#include "platform/ServiceNames.h"

namespace corvane::host {
namespace {

namespace services = platform::services;
using test::await;

// Each test starts from a registry holding only the five plug-ins that the Windows program loads
// from libraries of their own. Each plug-in is handed the registrar that the registry keeps under
// its name.
class PluginLibrariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDesktopWebviewAuthPlugin(registry_.registrarFor(kDesktopWebviewAuthPlugin));
    RegisterPermissionHandlerPlugin(registry_.registrarFor(kPermissionHandlerPlugin));
    RegisterPrintingPlugin(registry_.registrarFor(kPrintingPlugin));
    RegisterSharePlusPlugin(registry_.registrarFor(kSharePlusPlugin));
    RegisterUrlLauncherPlugin(registry_.registrarFor(kUrlLauncherPlugin));
  }

  engine::PluginRegistry registry_;
};

TEST_F(PluginLibrariesTest, PublishTheSignInWindowThePrintingAndTheDesktopServices) {
  // Between them the five plug-ins must publish these four services.
  EXPECT_NE(registry_.service<platform::OAuthWindow>(services::kOAuthWindow), nullptr);
  EXPECT_NE(registry_.service<platform::Printing>(services::kPrinting), nullptr);
  EXPECT_NE(registry_.service<platform::DesktopServices>(services::kDesktopServices), nullptr);
  EXPECT_NE(registry_.service<platform::FilePicker>(services::kFilePicker), nullptr);
}

TEST_F(PluginLibrariesTest, TheUrlLaunchersDesktopServicesWriteAndReadTheCallersFiles) {
  // The desktop services reached through the registry must write, and then read back, a file in a
  // folder that the caller chooses.
  const auto desktop = registry_.service<platform::DesktopServices>(services::kDesktopServices);
  ASSERT_NE(desktop, nullptr);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString receipt = folder.filePath(QStringLiteral("recu_1700000000000.pdf"));
  // The bytes include a non-ASCII character, so the round trip must keep them exactly as written.
  await(desktop->writeFile(receipt, QByteArrayLiteral("%PDF-1.3 reçu")));
  EXPECT_EQ(await(desktop->readFile(receipt)), QByteArrayLiteral("%PDF-1.3 reçu"));
}

}  // namespace
}  // namespace corvane::host
