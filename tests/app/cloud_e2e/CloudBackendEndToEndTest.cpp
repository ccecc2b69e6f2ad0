// The application's screens, unchanged, on the cloud backend: the accounts emulator signs the
// user in, and the profile and the managing agent's details land in the Firestore emulator
// under the project's security rules.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <memory>

#include "AuthEmulator.h"
#include "FirestoreEmulator.h"
#include "UiDriver.h"
#include "Waiting.h"
#include "cloud/CloudAuthentication.h"
#include "cloud/CloudDocumentDatabase.h"
#include "desktop_ui/DesktopMainNavigation.h"
#include "local/LocalCloudApp.h"
#include "local/LocalDesktopServices.h"
#include "main/CorvaneApp.h"
#include "main/LoginScreen.h"
#include "services/AppServices.h"
#include "ui/Navigator.h"
#include "ui/TextField.h"

namespace corvane::app {
namespace {

using platform::cloud::CloudAuthentication;
using platform::cloud::CloudDocumentDatabase;
using platform::cloud::CloudProject;
using platform::cloud::testing::AuthEmulator;
using platform::cloud::testing::FirestoreEmulator;
using platform::contract::await;
using test::UiDriver;

// Each step here waits on a round of requests to the emulators, whose first answers can be slow
// while the rest of the suite keeps the machine busy.
constexpr std::chrono::seconds kServiceWait{30};

class CloudBackendEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    firestore_.clear();
    accounts_.clear();
    CloudProject project = accounts_.project();
    project.endpoints.firestore = firestore_.project().endpoints.firestore;
    auth_ = std::make_shared<CloudAuthentication>(project);
    AppServices installed;
    installed.auth = auth_;
    installed.database = std::make_shared<CloudDocumentDatabase>(project, auth_);
    installed.cloudApp = std::make_shared<platform::local::LocalCloudApp>();
    installed.desktop = std::make_shared<platform::local::LocalDesktopServices>();
    installServices(std::move(installed));
    root_ = std::make_unique<CorvaneApp>();
    root_->resize(1280, 720);
    ASSERT_TRUE(UiDriver::showActive(root_.get()));
  }

  void TearDown() override {
    root_.reset();
    installServices({});
  }

  DesktopMainNavigation* shell() const {
    return qobject_cast<DesktopMainNavigation*>(root_->navigator()->currentPage());
  }

  void signInOnThePage(const QString& email, const QString& password) {
    UiDriver::type(UiDriver::findField("Email", root_.get()), email);
    UiDriver::type(UiDriver::findField("Mot de passe", root_.get()), password);
    UiDriver::click(UiDriver::findButton("SE CONNECTER", root_.get()));
  }

  QVariantMap stored(const QString& collection, const QString& id) {
    return await(owner_.get(collection, id)).data;
  }

  FirestoreEmulator& firestore_ = FirestoreEmulator::instance();
  AuthEmulator& accounts_ = AuthEmulator::instance();
  CloudDocumentDatabase owner_{firestore_.project(), FirestoreEmulator::ownerTokens()};
  std::shared_ptr<CloudAuthentication> auth_;
  std::unique_ptr<CorvaneApp> root_;
};

TEST_F(CloudBackendEndToEndTest, SignInWritesTheProfileAndTheSettingsPageSavesTheDetails) {
  const platform::AuthUser user =
      await(auth_->createUserWithEmailAndPassword("syndic@exemple.fr", "secret1"));
  await(auth_->signOut());

  signInOnThePage("syndic@exemple.fr", "secret1");
  ASSERT_TRUE(UiDriver::waitUntil([&] { return shell() != nullptr; }, kServiceWait));
  const QVariantMap profile = stored("users", user.uid);
  EXPECT_EQ(profile.value("email"), QVariant("syndic@exemple.fr"));
  EXPECT_TRUE(platform::isTimestamp(profile.value("createdAt")));

  UiDriver::click(UiDriver::findButton("Paramètres", root_.get()));
  ui::TextField* name = nullptr;
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return (name = UiDriver::findField("Nom du Syndic", root_.get())) != nullptr; },
      kServiceWait));
  UiDriver::type(name, "Syndic Al Amal");
  UiDriver::click(UiDriver::findButton("Sauvegarder les Paramètres", root_.get()));
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] {
        return UiDriver::findLabel("Paramètres du syndic sauvegardés avec succès!", root_.get());
      },
      kServiceWait));
  EXPECT_EQ(stored("users", user.uid).value("syndicName"), QVariant("Syndic Al Amal"));
  EXPECT_EQ(stored("users", user.uid).value("email"), QVariant("syndic@exemple.fr"));
}

TEST_F(CloudBackendEndToEndTest, AWrongPasswordShowsTheEmbeddedBackendsMessage) {
  await(auth_->createUserWithEmailAndPassword("syndic@exemple.fr", "secret1"));
  await(auth_->signOut());

  signInOnThePage("syndic@exemple.fr", "wrong-password");
  EXPECT_TRUE(UiDriver::waitUntil(
      [&] { return UiDriver::findLabel("Adresse e-mail ou mot de passe incorrect.", root_.get()); },
      kServiceWait));
  EXPECT_EQ(shell(), nullptr);
}

}  // namespace
}  // namespace corvane::app
