// The Google sign-in as a user lives it: the real sign-in page opens the real browser window on a
// provider served by the test, whose page sends the browser on with tokens by itself; the real
// verifier checks them against the keys that provider publishes, and the local accounts and the
// document store behind the page take the result.

#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <memory>
#include <ostream>

#include "BrowserView.h"
#include "SignInPageFixture.h"
#include "TestIdentityProvider.h"
#include "TestSigningKey.h"
#include "corvane/DeploymentSettings.h"
#include "local/DataFolder.h"
#include "local/GoogleIdTokenVerifier.h"
#include "local/LocalAuthentication.h"
#include "local/OnDemandOAuthWindow.h"
#include "local/SqliteDocumentStore.h"
#include "platform/Value.h"
#include "services/AppServices.h"
#include "ui/ModalRoute.h"

namespace corvane::app {
namespace {

using platform::local::testing::TestIdentityProvider;
using platform::local::testing::TestSigningKey;
using test::UiDriver;
using TokenFlaw = TestIdentityProvider::TokenFlaw;

const QString kGoogle = QStringLiteral("Continuer avec Google");
const QString kWelcome = QStringLiteral("Bienvenue !");
// The browser engine starts with the first window; the verifier fetches the keys once.
constexpr std::chrono::seconds kBrowserTime(30);

const TestIdentityProvider::Account kAccount{QStringLiteral("google-108"),
                                             QStringLiteral("nadia.syndic@gmail.com"),
                                             QStringLiteral("Nadia Syndic")};

const TestSigningKey& providerKey() {
  static const TestSigningKey key(QStringLiteral("e2e-provider-key"));
  return key;
}

QList<QWidget*> browserWindows() {
  QList<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && platform::local::testing::hasBrowserView(widget)) windows << widget;
  return windows;
}

// The backend's database file, with accounts that trust only tokens the real verifier checked
// against the test provider's keys, for the application's own client id; the store's identity
// is those accounts. The sign-in window is the real one, pointed at the test provider.
class GoogleSignInEndToEndTest : public SignInPageFixture {
 protected:
  void SetUp() override {
    provider_.publishKeys({providerKey().publicJwk()});
    const QString file = platform::local::databasePath(backend_.dataFolder());
    auto verifier = std::make_shared<platform::local::GoogleIdTokenVerifier>(
        provider_.keysUrl(), provider_.origin(), QString::fromUtf8(deployment::kGoogleClientId));
    auth_ = std::make_shared<platform::local::LocalAuthentication>(file, verifier);
    AppServices installed = services();
    installed.auth = auth_;
    installed.database = platform::local::SqliteDocumentStore::open(file, auth_);
    installed.oauthWindow = std::make_shared<platform::local::OnDemandOAuthWindow>(
        QStringLiteral(BROWSER_LIBRARY), provider_.origin());
    installServices(installed);
    SignInPageFixture::SetUp();
  }

  void TearDown() override {
    EXPECT_TRUE(UiDriver::waitUntil([] { return browserWindows().isEmpty(); }, kBrowserTime));
  }

  bool waitForShellAfterBrowser() {
    return UiDriver::waitUntil([&] { return shell() && navigator()->depth() == 1; }, kBrowserTime);
  }
  bool waitForText(const QString& text) {
    return UiDriver::waitUntil([&] { return showsText(text); }, kBrowserTime);
  }
  bool signInRequestedOfProvider(int times) const {
    return provider_.authorizationRequests().size() == times;
  }

  TestIdentityProvider provider_;
  std::shared_ptr<platform::local::LocalAuthentication> auth_;
};

TEST_F(GoogleSignInEndToEndTest, AFirstSignInWelcomesTheUserAndWritesTheProfileWithTheName) {
  provider_.signInAs(providerKey(), kAccount);

  UiDriver::click(button(kGoogle));

  ASSERT_TRUE(waitForText(kWelcome));
  EXPECT_TRUE(showsText(QStringLiteral("Votre compte a été créé avec succès via Google.")));
  ASSERT_TRUE(signInRequestedOfProvider(1));
  EXPECT_EQ(provider_.authorizationRequests()[0].queryItemValue("client_id"),
            QString::fromUtf8(deployment::kGoogleClientId));
  ASSERT_TRUE(auth_->currentUser().has_value());
  const QString uid = auth_->currentUser()->uid;
  EXPECT_EQ(auth_->currentUser()->email, kAccount.email);
  const QVariantMap stored = backend_.storedDocument("users", uid);
  EXPECT_EQ(stored.value("email"), kAccount.email);
  EXPECT_EQ(stored.value("fullName"), kAccount.name);
  EXPECT_TRUE(platform::isTimestamp(stored.value("createdAt")));
  EXPECT_NE(loginPage(), nullptr);

  UiDriver::click(button("Compris"));
  ASSERT_TRUE(waitForShell());
  EXPECT_EQ(shell()->profile().value("fullName"), kAccount.name);
  EXPECT_EQ(shell()->profile().value("email"), kAccount.email);
}

TEST_F(GoogleSignInEndToEndTest, ASecondSignInOfTheAccountGoesStraightToTheShell) {
  provider_.signInAs(providerKey(), kAccount);
  UiDriver::click(button(kGoogle));
  ASSERT_TRUE(waitForText(kWelcome));
  const QString uid = auth_->currentUser()->uid;
  const QVariantMap first = backend_.storedDocument("users", uid);
  UiDriver::click(button("Compris"));
  ASSERT_TRUE(waitForShell());
  UiDriver::click(button(QStringLiteral("Déconnexion")));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return loginPage() && navigator()->depth() == 1; }));

  UiDriver::click(button(kGoogle));

  ASSERT_TRUE(waitForShellAfterBrowser());
  EXPECT_TRUE(signInRequestedOfProvider(2));
  EXPECT_EQ(ui::ModalRoute::topmostOver(navigator()), nullptr);
  EXPECT_EQ(auth_->currentUser()->uid, uid);
  EXPECT_EQ(backend_.storedDocument("users", uid), first);
  EXPECT_EQ(shell()->profile(), first);
}

TEST_F(GoogleSignInEndToEndTest, ClosingTheWindowLeavesThePageIdleWithoutAMessage) {
  provider_.setRedirect(TestIdentityProvider::Redirect::Never);
  UiDriver::click(button(kGoogle));
  ASSERT_TRUE(UiDriver::waitUntil(
      [] {
        const QList<QWidget*> windows = browserWindows();
        return windows.size() == 1 &&
               windows[0]->windowTitle() == QLatin1String(TestIdentityProvider::kPageTitle);
      },
      kBrowserTime));
  EXPECT_TRUE(loginPage()->isLoading());

  browserWindows()[0]->close();

  ASSERT_TRUE(waitUntilIdle());
  EXPECT_FALSE(loginPage()->errorMessage().has_value());
  EXPECT_TRUE(button(kGoogle)->isEnabled());
  EXPECT_FALSE(auth_->currentUser().has_value());
  EXPECT_FALSE(showsText(kWelcome));
}

struct Refusal {
  const char* name;
  TokenFlaw flaw;
  const char* reason;  // the verifier's words after its fixed prefix
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusedTokenTest : public GoogleSignInEndToEndTest,
                         public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedTokenTest, ShowsTheGoogleErrorAndSignsNobodyIn) {
  provider_.signInAs(providerKey(), kAccount, GetParam().flaw);

  UiDriver::click(button(kGoogle));

  const QString expected =
      QStringLiteral("Erreur de connexion Google: [invalid-credential] Jeton Google invalide : ") +
      QString::fromUtf8(GetParam().reason);
  ASSERT_TRUE(waitForText(expected))
      << UiDriver::visibleTexts(root_.get()).join(" | ").toStdString();
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_EQ(loginPage()->errorMessage(), expected);
  EXPECT_TRUE(button(kGoogle)->isEnabled());
  EXPECT_FALSE(auth_->currentUser().has_value());
  EXPECT_FALSE(showsText(kWelcome));
  EXPECT_EQ(shell(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    , RefusedTokenTest,
    ::testing::Values(Refusal{"SignedWithAnotherKey", TokenFlaw::SignedWithAnotherKey,
                              "signature incorrecte."},
                      Refusal{"ForAnotherAudience", TokenFlaw::ForAnotherAudience,
                              "destiné à une autre application."},
                      Refusal{"Expired", TokenFlaw::Expired, "jeton expiré."},
                      Refusal{"WrongNonce", TokenFlaw::WrongNonce, "nonce incorrect."}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::app
