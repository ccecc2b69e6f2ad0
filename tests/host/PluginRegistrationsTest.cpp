#include "PluginRegistrations.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTest>

#include "engine/EngineViewController.h"
#include "engine/PluginRegistrar.h"
#include "local/DataFolder.h"
#include "platform/Authentication.h"
#include "platform/CloudApp.h"
#include "platform/DesktopServices.h"
#include "platform/DocumentDatabase.h"
#include "platform/OAuthWindow.h"
#include "platform/ObjectStorage.h"
#include "platform/Printing.h"
#include "platform/ServiceNames.h"

namespace corvane::host {
namespace {

namespace services = platform::services;

// Just the registry part of an engine, so that the registrations are seen on their own.
class RegistryEngine final : public engine::Engine {
 public:
  void setNextFrameCallback(std::function<void()>) override {}
  void reloadSystemFonts() override {}
  engine::PluginRegistrar* registrarForPlugin(const std::string& pluginName) override {
    return registry.registrarFor(pluginName);
  }

  engine::PluginRegistry registry;
};

template <typename T>
T await(QFuture<T> future) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
  if constexpr (std::is_void_v<T>) {
    future.waitForFinished();
  } else {
    return future.result();
  }
}

class PluginRegistrationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dataHome_.isValid());
    qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
  }

  QTemporaryDir dataHome_;
};

TEST_F(PluginRegistrationsTest, RegistersTheNinePluginsInTheirFixedOrder) {
  RegistryEngine engine;
  RegisterAllPlugins(&engine);
  EXPECT_EQ(engine.registry.pluginOrder(),
            (std::vector<std::string>{kCloudFirestorePlugin, kDesktopWebviewAuthPlugin,
                                      kFirebaseAuthPlugin, kFirebaseCorePlugin,
                                      kFirebaseStoragePlugin, kPermissionHandlerPlugin,
                                      kPrintingPlugin, kSharePlusPlugin, kUrlLauncherPlugin}));
}

TEST_F(PluginRegistrationsTest, PublishesTheEmbeddedServicesAndNothingForTheOthers) {
  RegistryEngine engine;
  RegisterAllPlugins(&engine);
  const auto& registry = engine.registry;
  EXPECT_NE(registry.service<platform::DocumentDatabase>(services::kDocumentDatabase), nullptr);
  EXPECT_NE(registry.service<platform::Authentication>(services::kAuthentication), nullptr);
  EXPECT_NE(registry.service<platform::CloudApp>(services::kCloudApp), nullptr);
  EXPECT_NE(registry.service<platform::ObjectStorage>(services::kObjectStorage), nullptr);
  EXPECT_NE(registry.service<platform::DesktopServices>(services::kDesktopServices), nullptr);
  EXPECT_NE(registry.service<platform::OAuthWindow>(services::kOAuthWindow), nullptr);
  EXPECT_NE(registry.service<platform::Printing>(services::kPrinting), nullptr);
  const QString dataFolder = dataHome_.path() + QStringLiteral("/Corvane");
  EXPECT_TRUE(QFile::exists(platform::local::databasePath(dataFolder)));
}

TEST_F(PluginRegistrationsTest, TheStoreAsksThePublishedAuthenticationWhoIsSignedIn) {
  RegistryEngine engine;
  RegisterAllPlugins(&engine);
  auto database = engine.registry.service<platform::DocumentDatabase>(services::kDocumentDatabase);
  auto auth = engine.registry.service<platform::Authentication>(services::kAuthentication);
  const QVariantMap profile{{QStringLiteral("email"), QStringLiteral("syndic@example.fr")}};

  EXPECT_THROW(await(database->set(QStringLiteral("users"), QStringLiteral("someone"), profile,
                                   platform::SetMode::Replace)),
               platform::CloudError);

  const platform::AuthUser user = await(auth->createUserWithEmailAndPassword(
      QStringLiteral("syndic@example.fr"), QStringLiteral("motdepasse123")));
  ASSERT_FALSE(user.uid.isEmpty());
  await(database->set(QStringLiteral("users"), user.uid, profile, platform::SetMode::Replace));
  const platform::DocumentSnapshot stored = await(database->get(QStringLiteral("users"), user.uid));
  EXPECT_TRUE(stored.exists);
  EXPECT_EQ(stored.data.value(QStringLiteral("email")), QStringLiteral("syndic@example.fr"));
}

TEST_F(PluginRegistrationsTest, ClearingTheRegistryReleasesTheBackendAndANewOneStartsAfresh) {
  std::weak_ptr<platform::DocumentDatabase> firstDatabase;
  {
    RegistryEngine engine;
    RegisterAllPlugins(&engine);
    firstDatabase =
        engine.registry.service<platform::DocumentDatabase>(services::kDocumentDatabase);
    engine.registry.clear();
    EXPECT_TRUE(firstDatabase.expired());
  }
  RegistryEngine again;
  RegisterAllPlugins(&again);
  EXPECT_NE(again.registry.service<platform::DocumentDatabase>(services::kDocumentDatabase),
            nullptr);
}

TEST_F(PluginRegistrationsTest, AnUnusableDataFolderLeavesTheDatabasePluginsOutWithALine) {
  // The data folder's place is taken by a plain file: nothing can be created inside it.
  QFile blocker(dataHome_.path() + QStringLiteral("/Corvane"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  RegistryEngine engine;
  ::testing::internal::CaptureStderr();
  RegisterAllPlugins(&engine);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine.registry.service<void>(services::kDocumentDatabase), nullptr);
  EXPECT_EQ(engine.registry.service<void>(services::kAuthentication), nullptr);
  EXPECT_NE(errors.find(std::string("the plug-in ") + kCloudFirestorePlugin + " cannot start"),
            std::string::npos)
      << errors;
  EXPECT_NE(engine.registry.service<void>(services::kCloudApp), nullptr);
}

}  // namespace
}  // namespace corvane::host
