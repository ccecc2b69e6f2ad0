/*
 * Drives the sign-in page's Google button against fakes for the sign-in window and the ID-token
 * verifier. It checks what reaches each fake, what a first and a later sign-in store and show, and
 * how a cancelled window, a missing window and a rejected token leave the page. SetUp replaces the
 * services before the base SetUp builds the app, so the page starts on the fake window and on an
 * authentication whose verifier is the fake. Each fake records what it was handed in a list the
 * tests read, and its public fields decide the answer to the next call.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "SignInPageFixture.h"
#include "corvane/DeploymentSettings.h"
#include "local/DataFolder.h"
#include "local/IdTokenVerifier.h"
#include "local/LocalAuthentication.h"
#include "local/SqliteDocumentStore.h"
#include "platform/OAuthWindow.h"
#include "platform/Value.h"
#include "services/AppServices.h"
#include "ui/ModalRoute.h"

namespace corvane::app {
namespace {

using test::UiDriver;

// The button lookups match visible text, so this has to equal the page's label.
const QString kGoogle = QStringLiteral("Continuer avec Google");
// Title of the dialog that follows a first Google sign-in; welcomeShown looks for it.
const QString kWelcome = QStringLiteral("Bienvenue !");

// Answers at once through an already finished future with whatever answer holds, and records every
// request the page makes.
class FakeOAuthWindow : public platform::OAuthWindow {
 public:
  QFuture<std::optional<platform::OAuthResult>> signIn(
      const platform::OAuthRequest& request) override {
    requests.append(request);
    // A reset answer gives an empty optional, which the tests treat as a window closed without a
    // result.
    return QtFuture::makeReadyFuture(answer);
  }
  void cancel() override {}

  // The first test expects these three values to reach the verifier as accessToken, idToken and
  // nonce, in that order.
  std::optional<platform::OAuthResult> answer =
      platform::OAuthResult{"jeton-acces", "jeton-id", "nonce-42"};
  QList<platform::OAuthRequest> requests;
};

// Records each credential and, unless rejection is set, accepts it with the fixed identity.
class FakeIdTokenVerifier : public platform::local::IdTokenVerifier {
 public:
  QFuture<platform::local::VerifiedIdentity> verify(
      const platform::GoogleCredential& credential) override {
    credentials.append(credential);
    // A set rejection fails the future with that AuthError; the page must then show it as a Google
    // error and sign nobody in.
    if (rejection)
      return QtFuture::makeExceptionalFuture<platform::local::VerifiedIdentity>(*rejection);
    return QtFuture::makeReadyFuture(identity);
  }

  // Every accepted token yields this subject id, so a second sign-in lands on the same account;
  // tests change only displayName.
  platform::local::VerifiedIdentity identity{"google-sub-1", "jeanne@gmail.com", "Jeanne Martin",
                                             true};
  std::optional<platform::AuthError> rejection;
  QList<platform::GoogleCredential> credentials;
};

// The backend's store and a second view of its accounts that trusts the fake verifier; the
// application runs on those, with the fake sign-in window.
class GoogleSignInTest : public SignInPageFixture {
 protected:
  // Order matters: the services are swapped before the base SetUp creates the app. The
  // authentication and the document store both open the backend's own database file, so profiles
  // the app writes are where backend_.storedDocument reads them.
  void SetUp() override {
    const QString file = platform::local::databasePath(backend_.dataFolder());
    auth_ = std::make_shared<platform::local::LocalAuthentication>(file, verifier_);
    AppServices installed = services();
    installed.auth = auth_;
    installed.database = platform::local::SqliteDocumentStore::open(file, auth_);
    installed.oauthWindow = window_;
    installServices(installed);
    SignInPageFixture::SetUp();
  }

  // Swapped after SetUp; the test that calls it expects a click to send no request to window_.
  void withoutSignInWindow() {
    AppServices installed = services();
    installed.oauthWindow = nullptr;
    installServices(installed);
  }
  bool welcomeShown() const { return showsText(kWelcome); }

  // Shared with the installed services, so the tests see exactly the requests the page made.
  std::shared_ptr<FakeOAuthWindow> window_ = std::make_shared<FakeOAuthWindow>();
  std::shared_ptr<FakeIdTokenVerifier> verifier_ = std::make_shared<FakeIdTokenVerifier>();
  // Set in SetUp; tests read the signed-in user's uid through it.
  std::shared_ptr<platform::local::LocalAuthentication> auth_;
};

// One click must make exactly one window request, and its tokens must reach the verifier
// unchanged.
TEST_F(GoogleSignInTest, AsksTheWindowForAGoogleSignInAndSendsItsTokens) {
  UiDriver::click(button(kGoogle));
  ASSERT_EQ(window_->requests.size(), 1);
  const platform::OAuthRequest& request = window_->requests.first();
  EXPECT_EQ(request.clientId, QString::fromUtf8(deployment::kGoogleClientId));
  EXPECT_EQ(request.scope, QStringLiteral("openid email profile"));
  EXPECT_EQ(request.redirectUri, QStringLiteral("http://localhost:3000/"));

  // The verifier is reached asynchronously, after the window's answer, hence the wait.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return !verifier_->credentials.isEmpty(); }));
  const platform::GoogleCredential& sent = verifier_->credentials.first();
  EXPECT_EQ(sent.idToken, QStringLiteral("jeton-id"));
  EXPECT_EQ(sent.accessToken, QStringLiteral("jeton-acces"));
  EXPECT_EQ(sent.nonce, QStringLiteral("nonce-42"));
}

// One first-sign-in case: its test name, the display name the verifier returns, and whether the
// welcome dialog is closed by a click outside it instead of its button.
struct FirstSignIn {
  const char* name;
  const char* displayName;
  bool closeByClickOutside;
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const FirstSignIn& signIn, std::ostream* out) { *out << signIn.name; }

class FirstGoogleSignInTest : public GoogleSignInTest,
                              public ::testing::WithParamInterface<FirstSignIn> {};

TEST_P(FirstGoogleSignInTest, WritesTheProfileWelcomesTheUserThenOpensTheShell) {
  // Set before the click, since the profile is written from the verified identity.
  verifier_->identity.displayName = QString::fromUtf8(GetParam().displayName);
  UiDriver::click(button(kGoogle));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return welcomeShown(); }));
  EXPECT_TRUE(showsText(QStringLiteral("Votre compte a été créé avec succès via Google.")));
  // The welcome dialog sits over the sign-in page, which stays current until the dialog is closed.
  EXPECT_NE(loginPage(), nullptr);

  const QString uid = auth_->currentUser()->uid;
  const QVariantMap stored = backend_.storedDocument("users", uid);
  // QVariantMap keys come sorted, so this fixes both the set of keys and their order.
  EXPECT_EQ(stored.keys(), QStringList({"createdAt", "email", "fullName"}));
  EXPECT_EQ(stored.value("email"), QStringLiteral("jeanne@gmail.com"));
  EXPECT_EQ(stored.value("fullName"), QString::fromUtf8(GetParam().displayName));
  EXPECT_TRUE(platform::isTimestamp(stored.value("createdAt")));

  // Either way of closing must lead to the shell; the outside click is made on the route itself at
  // (5, 5).
  if (GetParam().closeByClickOutside) {
    ui::ModalRoute* dialog = ui::ModalRoute::topmostOver(navigator());
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  } else {
    UiDriver::click(button("Compris"));
  }
  ASSERT_TRUE(waitForShell());
  // The shell gets the stored profile, so an empty display name shows there as an empty fullName.
  EXPECT_EQ(shell()->profile().value("fullName"), QString::fromUtf8(GetParam().displayName));
}

// The second case pairs an empty display name with the outside click.
INSTANTIATE_TEST_SUITE_P(, FirstGoogleSignInTest,
                         ::testing::Values(FirstSignIn{"ClosedWithCompris", "Jeanne Martin", false},
                                           FirstSignIn{"ClosedByAClickOutside", "", true}),
                         [](const auto& info) { return info.param.name; });

// Signs in, signs out, then signs in again with another display name: no welcome dialog opens the
// second time, and the stored profile, compared whole, keeps its first values.
TEST_F(GoogleSignInTest, ALaterSignInOfTheSameAccountOpensTheShellDirectly) {
  UiDriver::click(button(kGoogle));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return welcomeShown(); }));
  const QString uid = auth_->currentUser()->uid;
  const QVariantMap first = backend_.storedDocument("users", uid);
  UiDriver::click(button("Compris"));
  ASSERT_TRUE(waitForShell());
  UiDriver::click(button(QStringLiteral("Déconnexion")));
  // Sign-out is complete once the sign-in page is the only page on the stack.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return loginPage() && navigator()->depth() == 1; }));

  verifier_->identity.displayName = QStringLiteral("Jeanne M.");
  UiDriver::click(button(kGoogle));
  ASSERT_TRUE(waitForShell());
  EXPECT_EQ(ui::ModalRoute::topmostOver(navigator()), nullptr);
  EXPECT_EQ(backend_.storedDocument("users", uid), first);
  EXPECT_EQ(shell()->profile(), first);
}

// An empty answer must leave no error, both buttons usable, nothing sent to the verifier and
// nobody signed in.
TEST_F(GoogleSignInTest, AWindowClosedWithoutAnAnswerLeavesThePageIdleAndSilent) {
  window_->answer.reset();
  UiDriver::click(button(kGoogle));
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_FALSE(loginPage()->errorMessage().has_value());
  EXPECT_TRUE(button(kGoogle)->isEnabled());
  EXPECT_TRUE(button("SE CONNECTER")->isEnabled());
  EXPECT_TRUE(verifier_->credentials.isEmpty());
  EXPECT_FALSE(auth_->currentUser().has_value());
}

TEST_F(GoogleSignInTest, WithoutASignInWindowThePageStaysIdleAndSilent) {
  withoutSignInWindow();
  UiDriver::click(button(kGoogle));
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_FALSE(loginPage()->errorMessage().has_value());
  EXPECT_TRUE(button(kGoogle)->isEnabled());
  EXPECT_TRUE(window_->requests.isEmpty());
}

// The expected text is built from rejection.toString(), so the test does not depend on that
// format, only on the prefix the page adds.
TEST_F(GoogleSignInTest, ARejectedTokenShowsTheGoogleErrorAndWritesNothing) {
  const platform::AuthError rejection("invalid-credential", "Le jeton Google n'est pas valide.");
  verifier_->rejection = rejection;
  UiDriver::click(button(kGoogle));
  const QString expected = QStringLiteral("Erreur de connexion Google: ") + rejection.toString();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return showsText(expected); }));
  // The message alone does not show that loading has ended, so idle is awaited separately.
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_TRUE(button(kGoogle)->isEnabled());
  EXPECT_FALSE(auth_->currentUser().has_value());
}

}  // namespace
}  // namespace corvane::app
