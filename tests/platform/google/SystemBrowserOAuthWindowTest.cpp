/*
 * Tests the system-browser sign-in: SystemBrowserOAuthWindow opens the authorization URL through
 * BrowserStandIn, listens on loopback port 3000 for the provider's redirect, exchanges the code at
 * the test provider's token URL and answers the tokens. The fixture has the provider sign in a
 * fixed account with its published key; tests inspect the opened URL's query, the token requests
 * and the pages served to the browser. Other tests cover a refusal, a busy port, the listener's
 * lifetime, cancel and time limits, and redirects that are not loopback addresses.
 */
#include "local/SystemBrowserOAuthWindow.h"

#include <QCryptographicHash>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "BrowserStandIn.h"
#include "FutureWaiting.h"
#include "TestIdentityProvider.h"
#include "TestSigningKey.h"
#include "local/GoogleIdTokenVerifier.h"
#include "platform/Authentication.h"

namespace corvane::platform::local {
namespace {

using namespace std::chrono_literals;
using testing::BrowserStandIn;
using testing::decoded;
using testing::s256;
using testing::TestIdentityProvider;
using testing::TestSigningKey;
using testing::waitForFuture;

constexpr const char* kClientId = "1234-test.apps.googleusercontent.com";
// Port 3000 on localhost, the port the window must listen on; the busy-port and listener tests
// rely on it.
constexpr const char* kRedirectUri = "http://localhost:3000/";
constexpr const char* kSuccessPage =
    "Connexion réussie. Vous pouvez fermer cette fenêtre et revenir à Corvane.";

const TestSigningKey& providerKey() {
  static const TestSigningKey key("window-key");
  return key;
}

OAuthRequest googleRequest() {
  return OAuthRequest{kClientId, "openid email profile", kRedirectUri, QString()};
}

// Lowercase hex SHA-256 of the UTF-8 text, the form the nonce takes in the authorization request.
QString sha256Hex(const QString& text) {
  return QString::fromLatin1(
      QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Whether something accepts connections on `address`:3000 right now.
bool port3000Answers(const QHostAddress& address) {
  // True only if a connection completes within 2 s.
  QTcpSocket probe;
  probe.connectToHost(address, 3000);
  return probe.waitForConnected(2000);
}

class SystemBrowserOAuthWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    provider.publishKeys({providerKey().publicJwk()});
    provider.signInAs(providerKey(), {"108", "agent@example.com", "Nadia Syndic"});
  }

  // On timeout answers nullopt instead of calling result() on an unfinished future, which would
  // block.
  std::optional<OAuthResult> signInAndWait(SystemBrowserOAuthWindow& through) {
    QFuture<std::optional<OAuthResult>> answer = through.signIn(googleRequest());
    EXPECT_TRUE(waitForFuture(answer));
    return answer.isFinished() ? answer.result() : std::nullopt;
  }
  std::optional<OAuthResult> signInAndWait() { return signInAndWait(window); }

  // The AuthError of a sign-in that must fail.
  AuthError failureOf(QFuture<std::optional<OAuthResult>> answer) {
    EXPECT_TRUE(waitForFuture(answer));
    try {
      answer.waitForFinished();
      // result() rethrows the AuthError stored in the failed future.
      answer.result();
    } catch (const AuthError& error) {
      return error;
    }
    ADD_FAILURE() << "the sign-in did not fail";
    return AuthError("none", "");
  }

  QUrlQuery openedQuery(int index) const {
    // Query of the index-th URL the browser was asked to open, kept fully encoded so decoded()
    // does the decoding.
    return QUrlQuery(browser.opened().at(index).query(QUrl::FullyEncoded));
  }

  TestIdentityProvider provider;
  BrowserStandIn browser;
  // Declared after provider, so its origin and token URL exist when the window is built.
  SystemBrowserOAuthWindow window{provider.origin(), QUrl(provider.tokenUrl())};
};

TEST_F(SystemBrowserOAuthWindowTest, OpensTheCodeFlowWithPkceInTheBrowserAndAnswersItsTokens) {
  const std::optional<OAuthResult> result = signInAndWait();

  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(browser.opened().size(), 1);
  const QUrl opened = browser.opened().first();
  EXPECT_EQ(opened.toString(QUrl::RemoveQuery), provider.origin() + "/o/oauth2/v2/auth");
  const QUrlQuery query = openedQuery(0);
  EXPECT_EQ(decoded(query, "response_type"), "code");
  EXPECT_EQ(decoded(query, "client_id"), kClientId);
  EXPECT_EQ(decoded(query, "scope"), "openid email profile");
  EXPECT_EQ(decoded(query, "redirect_uri"), kRedirectUri);
  EXPECT_EQ(decoded(query, "code_challenge_method"), "S256");
  // An S256 challenge is unpadded base64url of a 32-byte hash, which is 43 characters.
  EXPECT_GE(decoded(query, "code_challenge").size(), 43);
  EXPECT_FALSE(decoded(query, "state").isEmpty());

  // The verifier sent with the code is the one the challenge was made from.
  ASSERT_EQ(provider.tokenRequests().size(), 1);
  const QUrlQuery exchange = provider.tokenRequests().first();
  EXPECT_EQ(decoded(exchange, "code"), "code-1");
  // Hashing the sent verifier must give the challenge, so both come from one PKCE pair.
  EXPECT_EQ(s256(decoded(exchange, "code_verifier")), decoded(query, "code_challenge"));
  EXPECT_EQ(decoded(exchange, "redirect_uri"), kRedirectUri);
  EXPECT_FALSE(exchange.hasQueryItem("client_secret"));
  // The provider is sent the nonce's hash; the answer keeps the raw nonce for the accounts.
  EXPECT_EQ(decoded(query, "nonce"), sha256Hex(result->nonce));
  EXPECT_EQ(result->accessToken, "ya29.test-access");

  // The redirect page may be recorded after the answer, so wait for it instead of reading pages()
  // at once.
  ASSERT_TRUE(browser.waitForPages(1));
  EXPECT_EQ(browser.pages().first().url.toString(QUrl::RemoveQuery), kRedirectUri);
  EXPECT_EQ(browser.pages().first().text, QString::fromUtf8(kSuccessPage));

  // Verifies the returned ID token with the raw nonce the result carries, while the token itself
  // holds the hash the provider was sent.
  GoogleIdTokenVerifier verifier(provider.keysUrl(), provider.origin(), kClientId);
  QFuture<VerifiedIdentity> identity =
      verifier.verify(GoogleCredential{result->idToken, result->accessToken, result->nonce});
  ASSERT_TRUE(waitForFuture(identity));
  EXPECT_EQ(identity.result().subject, "108");
}

TEST_F(SystemBrowserOAuthWindowTest, TheClientSecretOfADesktopClientGoesWithTheExchange) {
  OAuthRequest request = googleRequest();
  request.clientSecret = "desktop-client-secret";
  QFuture<std::optional<OAuthResult>> answer = window.signIn(request);
  ASSERT_TRUE(waitForFuture(answer));
  EXPECT_TRUE(answer.result().has_value());
  ASSERT_EQ(provider.tokenRequests().size(), 1);
  EXPECT_EQ(decoded(provider.tokenRequests().first(), "client_secret"), "desktop-client-secret");
}

TEST_F(SystemBrowserOAuthWindowTest, TwoSignInsShareNoVerifierStateOrNonce) {
  const std::optional<OAuthResult> first = signInAndWait();
  const std::optional<OAuthResult> second = signInAndWait();

  ASSERT_TRUE(first && second);
  // Each sign-in makes its own nonce, state and PKCE pair; the checks below compare each across
  // the two requests.
  EXPECT_NE(first->nonce, second->nonce);
  ASSERT_EQ(browser.opened().size(), 2);
  for (const char* key : {"code_challenge", "state", "nonce"})
    EXPECT_NE(decoded(openedQuery(0), key), decoded(openedQuery(1), key)) << key;
  ASSERT_EQ(provider.tokenRequests().size(), 2);
  EXPECT_NE(decoded(provider.tokenRequests()[0], "code_verifier"),
            decoded(provider.tokenRequests()[1], "code_verifier"));
}

TEST_F(SystemBrowserOAuthWindowTest, ARefusedAnswerFailsAndTheBrowserSaysWhy) {
  // The provider redirects with an error but the correct state, so only the error separates this
  // from a success.
  provider.setRedirect([](const QUrlQuery& query, const QString&) {
    return TestIdentityProvider::redirectWith(
        query, "error=access_denied&state=" + decoded(query, "state"));
  });

  const AuthError error = failureOf(window.signIn(googleRequest()));

  EXPECT_EQ(error.code(), "access-denied");
  // A refusal must not reach the token endpoint.
  EXPECT_TRUE(provider.tokenRequests().isEmpty());
  ASSERT_TRUE(browser.waitForPages(1));
  // The error page has status 400 and text built from the same AuthError message.
  EXPECT_EQ(browser.pages().first().status, 400);
  EXPECT_EQ(browser.pages().first().text,
            "Échec de la connexion : " + error.message() +
                " Vous pouvez fermer cette fenêtre et revenir à Corvane.");
}

TEST_F(SystemBrowserOAuthWindowTest, AnsweredOnceTheListenerTakesNoOtherRequest) {
  ASSERT_TRUE(signInAndWait().has_value());
  ASSERT_TRUE(browser.waitForPages(1));

  // The second visit gets status 0 and causes no second token exchange.
  browser.visit(browser.pages().first().url);  // the browser's back-and-reload

  ASSERT_TRUE(browser.waitForPages(2));
  EXPECT_EQ(browser.pages()[1].status, 0);
  EXPECT_EQ(provider.tokenRequests().size(), 1);
}

TEST_F(SystemBrowserOAuthWindowTest, ABusyPortFailsAtOnceNamingTheCause) {
  QTcpServer squatter;
  // Holding port 3000 on localhost makes the window's own listen fail.
  ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 3000));

  const AuthError error = failureOf(window.signIn(googleRequest()));

  EXPECT_EQ(error.code(), "port-unavailable");
  EXPECT_TRUE(error.message().contains("port 3000")) << error.message().toStdString();
  // The browser is never opened when the listener cannot start.
  EXPECT_TRUE(browser.opened().isEmpty());
}

TEST_F(SystemBrowserOAuthWindowTest, ListensOnTheLoopbackAddressOnlyWhileItWaits) {
  // Pending consent keeps the provider from redirecting, so the window stays listening.
  provider.setConsent(TestIdentityProvider::Consent::Pending);
  QFuture<std::optional<OAuthResult>> answer = window.signIn(googleRequest());
  ASSERT_TRUE(browser.waitForPages(1));

  EXPECT_TRUE(port3000Answers(QHostAddress::LocalHost));
  // Every non-loopback IPv4 address must refuse port 3000, showing the listener is bound to
  // loopback only.
  for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
    if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol) {
      EXPECT_FALSE(port3000Answers(address)) << address.toString().toStdString();
    }
  }
  EXPECT_FALSE(answer.isFinished());
  // Cancelling frees the port for the tests that follow.
  window.cancel();
}

// One way the wait ends: limit is the window's time limit, and cancelled chooses cancel() over
// letting that limit run out.
struct WaitEnd {
  const char* name;
  std::chrono::milliseconds limit;
  bool cancelled;  // by the user, else by the time limit
};

class WaitEndTest : public SystemBrowserOAuthWindowTest,
                    public ::testing::WithParamInterface<WaitEnd> {};

TEST_P(WaitEndTest, EndsTheWaitFreesThePortAndTheNextSignInWorks) {
  // Window with the case's own limit; the cancel case uses 5 min so the limit cannot fire first.
  SystemBrowserOAuthWindow limited(provider.origin(), QUrl(provider.tokenUrl()), GetParam().limit);
  provider.setConsent(TestIdentityProvider::Consent::Pending);
  QFuture<std::optional<OAuthResult>> waiting = limited.signIn(googleRequest());
  ASSERT_TRUE(browser.waitForPages(1));
  EXPECT_FALSE(waiting.isFinished());

  if (GetParam().cancelled) {
    limited.cancel();
    // cancel() has finished the future by the time it returns, with no result, whereas the time
    // limit fails with an error.
    ASSERT_TRUE(waiting.isFinished());
    EXPECT_FALSE(waiting.result().has_value());
  } else {
    EXPECT_EQ(failureOf(waiting).code(), "deadline-exceeded");
  }
  // Either ending must close the listener.
  EXPECT_FALSE(port3000Answers(QHostAddress::LocalHost));

  provider.setConsent(TestIdentityProvider::Consent::Given);
  // The same window can sign in again afterwards.
  EXPECT_TRUE(signInAndWait(limited).has_value());
}

INSTANTIATE_TEST_SUITE_P(, WaitEndTest,
                         ::testing::Values(WaitEnd{"Cancelled", 5min, true},
                                           WaitEnd{"TimeLimit", 1500ms, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SystemBrowserOAuthWindowTest, ARedirectThatIsNoLoopbackAddressFailsWithoutABrowser) {
  // Empty, a non-local host, https, and no port: each is refused before any browser opens.
  for (const char* redirect :
       {"", "http://example.com:3000/", "https://localhost:3000/", "http://localhost/"}) {
    OAuthRequest request = googleRequest();
    request.redirectUri = QString::fromLatin1(redirect);
    QFuture<std::optional<OAuthResult>> answer = window.signIn(request);
    ASSERT_TRUE(answer.isFinished()) << redirect;
    EXPECT_EQ(failureOf(answer).code(), "invalid-redirect") << redirect;
  }
  EXPECT_TRUE(browser.opened().isEmpty());
}

}  // namespace
}  // namespace corvane::platform::local
