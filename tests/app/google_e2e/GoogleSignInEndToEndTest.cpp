// The Google sign-in as a user lives it: the real sign-in page opens the consent page of a
// provider served by the test in the user's browser (a stand-in that follows addresses as a
// browser does), the real window takes the redirect on the loopback port and exchanges the code;
// the real verifier checks the tokens against the keys that provider publishes, and the local
// accounts and the document store behind the page take the result.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <chrono>
#include <memory>
#include <ostream>

#include "BrowserStandIn.h"
#include "SignInPageFixture.h"
#include "TestIdentityProvider.h"
#include "TestSigningKey.h"
#include "corvane/DeploymentSettings.h"
#include "local/DataFolder.h"
#include "local/GoogleIdTokenVerifier.h"
#include "local/LocalAuthentication.h"
#include "local/SqliteDocumentStore.h"
#include "local/SystemBrowserOAuthWindow.h"
#include "platform/Value.h"
#include "services/AppServices.h"
#include "ui/ModalRoute.h"

namespace corvane::app {
namespace {

using platform::local::testing::BrowserStandIn;
using platform::local::testing::TestIdentityProvider;
using platform::local::testing::TestSigningKey;
using test::UiDriver;
using TokenFlaw = TestIdentityProvider::TokenFlaw;

// The button the tests click to start a sign-in through the browser.
const QString kGoogle = QStringLiteral("Continuer avec Google");
// Title of the dialog shown when a first sign-in creates the account.
const QString kWelcome = QStringLiteral("Bienvenue !");
// Shown on the page while the sign-in waits for the browser; its absence after a failure shows the
// wait has ended.
const QString kWaiting = QStringLiteral(
    "En attente de votre navigateur : terminez la connexion avec Google dans la page qui s'est "
    "ouverte.");
// The verifier fetches the keys once; the exchange and the checks take a moment.
constexpr std::chrono::seconds kProviderTime(30);

// The account the provider signs in as: a subject id, an email and a name, the last two expected
// in the stored profile as email and fullName.
const TestIdentityProvider::Account kAccount{QStringLiteral("google-108"),
                                             QStringLiteral("nadia.syndic@gmail.com"),
                                             QStringLiteral("Nadia Syndic")};

// Built once as a function-local static and shared by every test; its public key is published in
// SetUp, so tokens it signs pass the signature check.
const TestSigningKey& providerKey() {
  static const TestSigningKey key(QStringLiteral("e2e-provider-key"));
  return key;
}

// Reads the state the window sent, fully decoded, so a scripted redirect can echo or alter it.
QString state(const QUrlQuery& authorization) {
  return authorization.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
}

// The backend's database file, with accounts that trust only tokens the real verifier checked
// against the test provider's keys, for the application's own client id; the store's identity
// is those accounts. The sign-in window is the real one, pointed at the test provider.
class GoogleSignInEndToEndTest : public SignInPageFixture {
 protected:
  void SetUp() override {
    // Keys are published before anything can fetch them.
    provider_.publishKeys({providerKey().publicJwk()});
    const QString file = platform::local::databasePath(backend_.dataFolder());
    // The verifier takes the provider's key address, its origin and the application's client id,
    // so a token meant for another audience is refused.
    auto verifier = std::make_shared<platform::local::GoogleIdTokenVerifier>(
        provider_.keysUrl(), provider_.origin(), QString::fromUtf8(deployment::kGoogleClientId));
    // Accounts and the document store open the same database file, and the store is given those
    // accounts as its identity.
    auth_ = std::make_shared<platform::local::LocalAuthentication>(file, verifier);
    AppServices installed = services();
    installed.auth = auth_;
    installed.database = platform::local::SqliteDocumentStore::open(file, auth_);
    // The real window, aimed at the test provider's origin and token address.
    installed.oauthWindow = std::make_shared<platform::local::SystemBrowserOAuthWindow>(
        provider_.origin(), QUrl(provider_.tokenUrl()));
    installServices(installed);
    SignInPageFixture::SetUp();
  }

  bool waitForShellAfterProvider() {
    // Depth 1 means the shell is the only route, with no dialog over it; the wait lasts up to the
    // provider time.
    return UiDriver::waitUntil([&] { return shell() && navigator()->depth() == 1; }, kProviderTime);
  }
  bool waitForText(const QString& text) {
    return UiDriver::waitUntil([&] { return showsText(text); }, kProviderTime);
  }
  bool signInRequestedOfProvider(int times) const {
    // True only for the exact count, so an extra request also fails the check.
    return provider_.authorizationRequests().size() == times;
  }
  // The state any failed or cancelled attempt must leave: the page idle and usable again, nothing
  // waiting and nobody signed in.
  void expectUsableAndNobodySignedIn() {
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(button(kGoogle)->isEnabled());
    EXPECT_TRUE(button("SE CONNECTER")->isEnabled());
    EXPECT_FALSE(showsText(kWaiting));
    EXPECT_FALSE(auth_->currentUser().has_value());
    EXPECT_FALSE(showsText(kWelcome));
    EXPECT_EQ(shell(), nullptr);
  }

  TestIdentityProvider provider_;
  // Records the addresses opened and the pages it receives after redirects.
  BrowserStandIn browser_;
  std::shared_ptr<platform::local::LocalAuthentication> auth_;
};

TEST_F(GoogleSignInEndToEndTest, AFirstSignInWelcomesTheUserAndWritesTheProfileWithTheName) {
  provider_.signInAs(providerKey(), kAccount);

  UiDriver::click(button(kGoogle));

  ASSERT_TRUE(waitForText(kWelcome));
  EXPECT_TRUE(showsText(QStringLiteral("Votre compte a été créé avec succès via Google.")));
  // Exactly one authorization request, carrying the application's client id.
  ASSERT_TRUE(signInRequestedOfProvider(1));
  EXPECT_EQ(provider_.authorizationRequests()[0].queryItemValue("client_id"),
            QString::fromUtf8(deployment::kGoogleClientId));
  ASSERT_TRUE(auth_->currentUser().has_value());
  const QString uid = auth_->currentUser()->uid;
  EXPECT_EQ(auth_->currentUser()->email, kAccount.email);
  // The first sign-in writes the user document with the email, the name and a createdAt timestamp.
  const QVariantMap stored = backend_.storedDocument("users", uid);
  EXPECT_EQ(stored.value("email"), kAccount.email);
  EXPECT_EQ(stored.value("fullName"), kAccount.name);
  EXPECT_TRUE(platform::isTimestamp(stored.value("createdAt")));
  // The welcome dialog lies over the login page; the shell comes only after Compris.
  EXPECT_NE(loginPage(), nullptr);
  ASSERT_TRUE(browser_.waitForPages(1));
  // The browser's page after the redirect reports success to the user.
  EXPECT_TRUE(browser_.pages()[0].text.startsWith(QStringLiteral("Connexion réussie.")));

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

  // The second sign-in asks the provider again but shows no dialog, keeps the uid and leaves the
  // user document as it was.
  ASSERT_TRUE(waitForShellAfterProvider());
  EXPECT_TRUE(signInRequestedOfProvider(2));
  EXPECT_EQ(ui::ModalRoute::topmostOver(navigator()), nullptr);
  EXPECT_EQ(auth_->currentUser()->uid, uid);
  EXPECT_EQ(backend_.storedDocument("users", uid), first);
  // The shell's profile is exactly the stored document.
  EXPECT_EQ(shell()->profile(), first);
}

TEST_F(GoogleSignInEndToEndTest, AnnulerEndsTheWaitSilentlyAndASignInRightAfterWorks) {
  provider_.signInAs(providerKey(), kAccount);
  // The provider holds back consent, so the window keeps waiting while the browser shows its page.
  provider_.setConsent(TestIdentityProvider::Consent::Pending);
  UiDriver::click(button(kGoogle));
  ASSERT_TRUE(waitForText(kWaiting));
  ASSERT_TRUE(browser_.waitForPages(1));
  EXPECT_TRUE(loginPage()->isLoading());
  EXPECT_FALSE(button(kGoogle)->isEnabled());

  QWidget* cancel = UiDriver::findAccessible(QStringLiteral("Annuler"), root_.get());
  ASSERT_NE(cancel, nullptr);
  // Cancels through accessibility, as an assistive tool would.
  ASSERT_TRUE(UiDriver::pressAccessibly(cancel));

  expectUsableAndNobodySignedIn();
  // A cancel ends the wait with no error message.
  EXPECT_FALSE(loginPage()->errorMessage().has_value());

  // Consent is then given and a new sign-in goes through, so the cancelled attempt left nothing in
  // the way.
  provider_.setConsent(TestIdentityProvider::Consent::Given);
  UiDriver::click(button(kGoogle));
  EXPECT_TRUE(waitForText(kWelcome));
}

TEST_F(GoogleSignInEndToEndTest, ABusyPortSaysSoAndOpensNoBrowser) {
  QTcpServer squatter;
  // Takes the loopback port 3000, the one the window listens on, before the click.
  ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 3000));

  UiDriver::click(button(kGoogle));

  expectUsableAndNobodySignedIn();
  ASSERT_TRUE(loginPage()->errorMessage().has_value());
  EXPECT_TRUE(loginPage()->errorMessage()->startsWith(
      QStringLiteral("Erreur de connexion Google: [port-unavailable] Le port 3000 de cet "
                     "ordinateur est déjà utilisé par un autre programme")))
      << loginPage()->errorMessage()->toStdString();
  // The window fails before any browser is opened.
  EXPECT_TRUE(browser_.opened().isEmpty());
}

TEST_F(GoogleSignInEndToEndTest, AReplayedRedirectAfterASignInSignsNobodyIn) {
  provider_.signInAs(providerKey(), kAccount);
  UiDriver::click(button(kGoogle));
  ASSERT_TRUE(waitForText(kWelcome));
  UiDriver::click(button("Compris"));
  ASSERT_TRUE(waitForShell());
  UiDriver::click(button(QStringLiteral("Déconnexion")));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return loginPage() && navigator()->depth() == 1; }));
  ASSERT_TRUE(browser_.waitForPages(1));

  // Revisits the first page's address, the redirect of the finished sign-in, as a replay.
  browser_.visit(browser_.pages()[0].url);

  ASSERT_TRUE(browser_.waitForPages(2));
  // The replayed redirect gets status 0 from the test browser.
  EXPECT_EQ(browser_.pages()[1].status, 0);
  expectUsableAndNobodySignedIn();
  // The code is not exchanged a second time.
  EXPECT_EQ(provider_.tokenRequests().size(), 1);
}

struct Refusal {
  const char* name;
  // Runs after signInAs in each case to break one step of the exchange.
  std::function<void(TestIdentityProvider&)> arrange;
  const char* message;  // after "Erreur de connexion Google: "
};

// Names each case in gtest's messages.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class RefusalTest : public GoogleSignInEndToEndTest,
                    public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, ShowsTheGoogleErrorAndSignsNobodyIn) {
  provider_.signInAs(providerKey(), kAccount);
  GetParam().arrange(provider_);

  UiDriver::click(button(kGoogle));

  // The whole message is compared, prefix included, both on screen and as the page's error.
  const QString expected =
      QStringLiteral("Erreur de connexion Google: ") + QString::fromUtf8(GetParam().message);
  ASSERT_TRUE(waitForText(expected))
      << UiDriver::visibleTexts(root_.get()).join(" | ").toStdString();
  expectUsableAndNobodySignedIn();
  EXPECT_EQ(loginPage()->errorMessage(), expected);
}

void answering(TestIdentityProvider& provider, const QString& query) {
  // Redirects with the given query, where {state} and {code} become this sign-in's state and
  // issued code; "code={code}&state=another-sign-in" thus carries a valid code with a foreign
  // state.
  provider.setRedirect([query](const QUrlQuery& authorization, const QString& code) {
    return TestIdentityProvider::redirectWith(
        authorization,
        QString(query).replace("{state}", state(authorization)).replace("{code}", code));
  });
}

void flawed(TestIdentityProvider& provider, TokenFlaw flaw) {
  // Signs in as the same account, with the given flaw in the token.
  provider.signInAs(providerKey(), kAccount, flaw);
}

// One message for every redirect that does not belong to the pending sign-in: a wrong or missing
// state, or another path.
constexpr const char* kNotThisSignIn =
    "[invalid-state] La réponse reçue ne correspond pas à cette connexion ; elle a été refusée.";

// The empty first argument gives the instantiation no prefix before the case names.
INSTANTIATE_TEST_SUITE_P(
    , RefusalTest,
    ::testing::Values(
        Refusal{"WrongState", [](auto& p) { answering(p, "code={code}&state=another-sign-in"); },
                kNotThisSignIn},
        Refusal{"NoState", [](auto& p) { answering(p, "code={code}"); }, kNotThisSignIn},
        Refusal{"AnotherPath",
                [](auto& p) {
                  // The right code and state, but on a path of the loopback port the window does
                  // not expect.
                  p.setRedirect([](const QUrlQuery& authorization, const QString& code) {
                    return "http://localhost:3000/elsewhere?code=" + code +
                           "&state=" + state(authorization);
                  });
                },
                kNotThisSignIn},
        Refusal{"MissingCode", [](auto& p) { answering(p, "state={state}"); },
                "[missing-code] La réponse de Google ne contient pas de code de connexion."},
        Refusal{"AccessDenied", [](auto& p) { answering(p, "error=access_denied&state={state}"); },
                "[access-denied] L'accès au compte Google a été refusé."},
        Refusal{"ExchangeRefused",
                [](auto& p) { p.refuseTokens("400 Bad Request", R"({"error":"invalid_grant"})"); },
                "[code-exchange-failed] Google n'a pas remis les jetons de connexion "
                "(invalid_grant)."},
        Refusal{"ExchangeWithoutIdToken",
                [](auto& p) { p.refuseTokens("200 OK", R"({"access_token":"ya29.x"})"); },
                "[code-exchange-failed] Google n'a pas remis de jeton d'identité."},
        Refusal{"WrongNonce", [](auto& p) { flawed(p, TokenFlaw::WrongNonce); },
                "[invalid-credential] Jeton Google invalide : nonce incorrect."},
        Refusal{"SignedWithAnotherKey", [](auto& p) { flawed(p, TokenFlaw::SignedWithAnotherKey); },
                "[invalid-credential] Jeton Google invalide : signature incorrecte."},
        Refusal{"ForAnotherAudience", [](auto& p) { flawed(p, TokenFlaw::ForAnotherAudience); },
                "[invalid-credential] Jeton Google invalide : destiné à une autre application."},
        Refusal{"Expired", [](auto& p) { flawed(p, TokenFlaw::Expired); },
                "[invalid-credential] Jeton Google invalide : jeton expiré."}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::app
