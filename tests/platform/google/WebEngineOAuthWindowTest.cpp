/*
 * Tests the embedded-browser sign-in: OnDemandOAuthWindow loads the browser library named by
 * BROWSER_LIBRARY, shows the provider's authorization page in a window, and answers the access and
 * ID tokens read from the fragment of the navigation to the redirect URI. The provider's fragment
 * maker decides that fragment; answerWithTokens signs an ID token echoing the sent nonce, so a
 * real verifier can check it. Every test ends by waiting until no browser window is left; others
 * cover closing, malformed fragments, other ports, a busy port 3000, bad redirects, a missing
 * library and destruction.
 */
#include "local/OnDemandOAuthWindow.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <ostream>

#include <gtest/gtest.h>

#include "BrowserView.h"
#include "FutureWaiting.h"
#include "TestIdentityProvider.h"
#include "TestSigningKey.h"
#include "local/GoogleIdTokenVerifier.h"

namespace corvane::platform::local {
namespace {

using testing::TestIdentityProvider;
using testing::TestSigningKey;
using testing::waitForFuture;

constexpr const char* kClientId = "1234-test.apps.googleusercontent.com";
constexpr const char* kRedirectUri = "http://localhost:3000/";

// Top-level widgets holding a browser view, which are the windows the sign-in opens.
QList<QWidget*> browserWindows() {
  QList<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (testing::hasBrowserView(widget)) windows << widget;
  return windows;
}

// Runs the event loop for up to 10 s until no browser window is left.
bool allBrowserWindowsGone() {
  return QTest::qWaitFor([] { return browserWindows().isEmpty(); }, 10000);
}

OAuthRequest googleRequest() {
  // Asks for the token and id_token response type plus an extra immediate=false parameter, which
  // must reach the provider's query unchanged.
  return OAuthRequest{
      kClientId, "openid email profile", kRedirectUri, "token id_token", {{"immediate", "false"}}};
}

class WebEngineOAuthWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { provider.publishKeys({key().publicJwk()}); }
  // Every test must leave no browser window behind.
  void TearDown() override { EXPECT_TRUE(allBrowserWindowsGone()); }

  static const TestSigningKey& key() {
    static const TestSigningKey signingKey("window-key");
    return signingKey;
  }

  // The answer of a provider that signed the user in: its tokens carry the nonce it was sent.
  void answerWithTokens() {
    // Claims echo the client_id and nonce the window sent, so the token fits whatever request was
    // made; exp is 3600 s after the current real time, not a fixed clock.
    provider.setFragmentMaker([this](const QUrlQuery& query) {
      const QJsonObject claims{{"iss", provider.origin()},
                               {"aud", query.queryItemValue("client_id", QUrl::FullyDecoded)},
                               {"sub", "108"},
                               {"email", "agent@example.com"},
                               {"name", "Nadia Syndic"},
                               {"exp", QDateTime::currentSecsSinceEpoch() + 3600},
                               {"nonce", query.queryItemValue("nonce", QUrl::FullyDecoded)}};
      return QStringLiteral("access_token=ya29.access&token_type=Bearer&id_token=") +
             key().idToken(claims);
    });
  }

  std::optional<OAuthResult> signInAndWait() {
    QFuture<std::optional<OAuthResult>> answer = window.signIn(googleRequest());
    EXPECT_TRUE(waitForFuture(answer));
    // On timeout answers nullopt instead of calling result() on an unfinished future, which would
    // block.
    return answer.isFinished() ? answer.result() : std::nullopt;
  }

  // Waits until the provider's page (or another) shows its title in the window.
  QWidget* windowTitled(const char* title) {
    QWidget* shown = nullptr;
    const bool titled = QTest::qWaitFor(
        [&] {
          const QList<QWidget*> windows = browserWindows();
          // Only exactly one browser window with exactly this title counts; extra windows or
          // another title keep the wait going.
          shown = windows.size() == 1 && windows[0]->windowTitle() == QLatin1String(title)
                      ? windows[0]
                      : nullptr;
          return shown != nullptr;
        },
        30000);
    return titled ? shown : nullptr;
  }

  TestIdentityProvider provider;
  // Declared after provider, so its origin exists when the window is built.
  OnDemandOAuthWindow window{QStringLiteral(BROWSER_LIBRARY), provider.origin()};
};

class RedirectKindTest : public WebEngineOAuthWindowTest,
                         public ::testing::WithParamInterface<TestIdentityProvider::Redirect> {};

TEST_P(RedirectKindTest, AnswersTheTokensAndTheNonceSentAndCloses) {
  // The provider reaches the redirect URI either by script or by an HTTP redirect status, and both
  // must be caught.
  provider.setRedirect(GetParam());
  answerWithTokens();

  const std::optional<OAuthResult> result = signInAndWait();

  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(provider.authorizationRequests().size(), 1);
  const QUrlQuery& query = provider.authorizationRequests().first();
  EXPECT_EQ(query.queryItemValue("client_id", QUrl::FullyDecoded), kClientId);
  EXPECT_EQ(query.queryItemValue("scope", QUrl::FullyDecoded), "openid email profile");
  EXPECT_EQ(query.queryItemValue("immediate", QUrl::FullyDecoded), "false");
  EXPECT_EQ(query.queryItemValue("response_type", QUrl::FullyDecoded), "token id_token");
  EXPECT_EQ(query.queryItemValue("redirect_uri", QUrl::FullyDecoded), kRedirectUri);
  // Here the raw nonce is both sent and answered, so the two must be equal.
  EXPECT_EQ(query.queryItemValue("nonce", QUrl::FullyDecoded), result->nonce);
  EXPECT_EQ(result->accessToken, "ya29.access");
  EXPECT_FALSE(result->idToken.isEmpty());

  // The ID token that came back is the provider's own, for this nonce.
  GoogleIdTokenVerifier verifier(provider.keysUrl(), provider.origin(), kClientId);
  QFuture<VerifiedIdentity> identity =
      verifier.verify(GoogleCredential{result->idToken, result->accessToken, result->nonce});
  ASSERT_TRUE(waitForFuture(identity));
  EXPECT_EQ(identity.result().subject, "108");
  EXPECT_EQ(identity.result().email, "agent@example.com");
  EXPECT_EQ(identity.result().displayName, "Nadia Syndic");
}

INSTANTIATE_TEST_SUITE_P(ScriptAndHttpStatus, RedirectKindTest,
                         ::testing::Values(TestIdentityProvider::Redirect::ByScript,
                                           TestIdentityProvider::Redirect::ByHttpStatus),
                         [](const auto& info) {
                           // Gives each case a readable name for gtest output.
                           return info.param == TestIdentityProvider::Redirect::ByScript
                                      ? "ByScript"
                                      : "ByHttpStatus";
                         });

TEST_F(WebEngineOAuthWindowTest, SendsAFreshUrlSafeNonceWithEverySignIn) {
  answerWithTokens();

  const std::optional<OAuthResult> first = signInAndWait();
  const std::optional<OAuthResult> second = signInAndWait();

  ASSERT_TRUE(first && second);
  EXPECT_NE(first->nonce, second->nonce);
  // 43 URL-safe base64 characters, the unpadded length of 32 bytes.
  const QRegularExpression urlSafe(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
  EXPECT_TRUE(urlSafe.match(first->nonce).hasMatch()) << first->nonce.toStdString();
  ASSERT_EQ(provider.authorizationRequests().size(), 2);
  // Read without decoding because a URL-safe nonce has no characters that need it.
  EXPECT_EQ(provider.authorizationRequests()[1].queryItemValue("nonce"), second->nonce);
}

TEST_F(WebEngineOAuthWindowTest, ShowsTheProviderPageTitledAndAnswersNothingWhenClosed) {
  // With no redirect the provider page stays open until it is closed.
  provider.setRedirect(TestIdentityProvider::Redirect::Never);
  QFuture<std::optional<OAuthResult>> answer = window.signIn(googleRequest());

  QWidget* shown = windowTitled(TestIdentityProvider::kPageTitle);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_GE(shown->width(), 400);
  EXPECT_FALSE(answer.isFinished());
  // Closing the window ends the sign-in with no result rather than an error.
  shown->close();

  ASSERT_TRUE(waitForFuture(answer));
  EXPECT_FALSE(answer.result().has_value());
}

struct FragmentCase {
  const char* name;
  const char* fragment;
  // nullopt when no result is expected.
  std::optional<std::pair<const char*, const char*>> tokens;  // access, id
};

// Prints the fragment, so a failing case shows what was parsed.
void PrintTo(const FragmentCase& fragment, std::ostream* out) { *out << fragment.fragment; }

class FragmentTest : public WebEngineOAuthWindowTest,
                     public ::testing::WithParamInterface<FragmentCase> {};

TEST_P(FragmentTest, ReadsOnlyTheTokensOfTheFragment) {
  const QString fragment = QString::fromLatin1(GetParam().fragment);
  provider.setFragmentMaker([fragment](const QUrlQuery&) { return fragment; });

  const std::optional<OAuthResult> result = signInAndWait();

  ASSERT_EQ(result.has_value(), GetParam().tokens.has_value());
  if (result) {
    EXPECT_EQ(result->accessToken, GetParam().tokens->first);
    EXPECT_EQ(result->idToken, GetParam().tokens->second);
  }
}

// An error, an empty fragment or empty values give no result; one token alone is enough, values
// are percent-decoded, so %2B becomes +, and extra keys such as expires_in are ignored.
INSTANTIATE_TEST_SUITE_P(
    Fragments, FragmentTest,
    ::testing::Values(FragmentCase{"Refused", "error=access_denied&state=x", std::nullopt},
                      FragmentCase{"Empty", "", std::nullopt},
                      FragmentCase{"EmptyTokens", "access_token=&id_token=", std::nullopt},
                      FragmentCase{"IdTokenOnly", "id_token=a.b.c", std::pair{"", "a.b.c"}},
                      FragmentCase{"AccessTokenOnly", "access_token=ya29%2Bx&expires_in=3599",
                                   std::pair{"ya29+x", ""}}),
    [](const ::testing::TestParamInfo<FragmentCase>& info) { return info.param.name; });

TEST_F(WebEngineOAuthWindowTest, IgnoresANavigationToAnotherPortOfTheRedirectHost) {
  answerWithTokens();
  OAuthRequest request = googleRequest();
  request.redirectUri = QStringLiteral("http://127.0.0.1:3000/");
  provider.setRedirectTarget(provider.origin() + QStringLiteral("/landing"));
  QFuture<std::optional<OAuthResult>> answer = window.signIn(request);

  QWidget* shown = windowTitled(TestIdentityProvider::kLandingTitle);
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(answer.isFinished());
  shown->close();

  ASSERT_TRUE(waitForFuture(answer));
  EXPECT_FALSE(answer.result().has_value());
}

TEST_F(WebEngineOAuthWindowTest, AnswersFromTheNavigationWhilePort3000IsBusy) {
  // Whatever holds the port (this listener, or another program) hears nothing of the sign-in.
  QTcpServer squatter;
  // Listening may fail when another program holds the port; either way the sign-in must not
  // connect to it.
  int connections = 0;
  if (squatter.listen(QHostAddress::Any, 3000))
    QObject::connect(&squatter, &QTcpServer::newConnection, [&] {
      ++connections;
      // Drops every accepted connection after counting it.
      delete squatter.nextPendingConnection();
    });
  answerWithTokens();

  const std::optional<OAuthResult> result = signInAndWait();

  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->accessToken, "ya29.access");
  // The tokens came from the navigation, so nothing connected to port 3000.
  EXPECT_EQ(connections, 0);
}

TEST_F(WebEngineOAuthWindowTest, AnswersNothingAtOnceWhenTheRedirectIsNoAddress) {
  // Each of these redirects is answered at once with no result and no window.
  for (const char* redirect : {"", "not an address", "file:///tmp/x", "http://"}) {
    OAuthRequest request = googleRequest();
    request.redirectUri = QString::fromLatin1(redirect);
    QFuture<std::optional<OAuthResult>> answer = window.signIn(request);
    ASSERT_TRUE(answer.isFinished()) << redirect;
    EXPECT_FALSE(answer.result().has_value()) << redirect;
  }
  EXPECT_TRUE(browserWindows().isEmpty());
}

TEST_F(WebEngineOAuthWindowTest, AnswersNothingAtOnceWhenTheBrowserLibraryCannotLoad) {
  // The suffix names a library that cannot be loaded.
  OnDemandOAuthWindow missing(QStringLiteral(BROWSER_LIBRARY) + ".missing", provider.origin());
  QFuture<std::optional<OAuthResult>> answer = missing.signIn(googleRequest());
  ASSERT_TRUE(answer.isFinished());
  EXPECT_FALSE(answer.result().has_value());
  EXPECT_TRUE(browserWindows().isEmpty());
}

TEST_F(WebEngineOAuthWindowTest, ClosesItsOpenWindowsWhenDestroyed) {
  provider.setRedirect(TestIdentityProvider::Redirect::Never);
  auto owner =
      std::make_unique<OnDemandOAuthWindow>(QStringLiteral(BROWSER_LIBRARY), provider.origin());
  QFuture<std::optional<OAuthResult>> answer = owner->signIn(googleRequest());
  ASSERT_NE(windowTitled(TestIdentityProvider::kPageTitle), nullptr);

  // Destroying the owner finishes the pending sign-in with no result and closes its window.
  owner.reset();

  ASSERT_TRUE(answer.isFinished());
  EXPECT_FALSE(answer.result().has_value());
  EXPECT_TRUE(browserWindows().isEmpty());
}

}  // namespace
}  // namespace corvane::platform::local
