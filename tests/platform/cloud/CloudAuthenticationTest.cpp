// The accounts client against the accounts emulator: the sessions it starts and ends, the
// service's errors in the embedded backend's codes and words, and the renewal of the ID token.
#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "AuthEmulator.h"
#include "ScriptedService.h"
#include "TestClock.h"
#include "Waiting.h"
#include "cloud/CloudAuthentication.h"
#include "platform/AuthErrors.h"

namespace corvane::platform::cloud::testing {
namespace {

using contract::await;
using contract::processEventsFor;
using contract::processEventsUntil;

// The user id that an ID token names.
QString tokenUser(const QString& idToken) {
  // A token has three dot-separated parts, and the second holds the claims as base64url JSON. A
  // malformed token yields an empty object and so an empty user id.
  const QByteArray claims =
      QByteArray::fromBase64(idToken.section('.', 1, 1).toLatin1(), QByteArray::Base64UrlEncoding);
  return QJsonDocument::fromJson(claims).object().value("user_id").toString();
}

// The error `future` fails with, as code and message; "none" when it succeeds.
template <typename T>
std::pair<QString, QString> failureOf(QFuture<T> future) {
  // `await` rethrows the future's failure. AuthError is caught first so its code is reported as
  // is, while any other CloudError is prefixed so that it cannot equal an expected AuthError pair.
  try {
    await(future);
  } catch (const AuthError& error) {
    return {error.code(), error.message()};
  } catch (const CloudError& error) {
    return {"not an AuthError: " + error.code(), error.message()};
  }
  return {"none", {}};
}

// An identity provider's ID token as the emulator takes it: unsigned.
QString unsignedIdToken(const QJsonObject& claims) {
  // Fixed header, compact base64url claims without padding, then an empty signature after the
  // final dot.
  return "eyJhbGciOiJub25lIn0." +
         QJsonDocument(claims)
             .toJson(QJsonDocument::Compact)
             .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) +
         ".";
}

// Hands a request on to `origin` and its answer back; runs on the scripted service's thread.
ServiceAnswer relayed(const QUrl& origin, const ServiceRequest& request) {
  // A network manager and event loop of its own are created because this runs on the scripted
  // service's thread, and `exec` blocks until the emulator has answered.
  QNetworkAccessManager network;
  QNetworkRequest forward(origin.resolved(QUrl(QString::fromLatin1(request.target))));
  forward.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  QNetworkReply* reply = network.sendCustomRequest(forward, request.method, request.body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  // Deletion is only scheduled here, so reading the status and body just below is still valid.
  reply->deleteLater();
  return ServiceAnswer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                       reply->readAll()};
}

// The code and message pair that `failureOf` returns for this error, for direct comparison.
std::pair<QString, QString> expected(const AuthError& error) {
  return {error.code(), error.message()};
}

class CloudAuthenticationTest : public ::testing::Test {
 protected:
  // The emulator is shared by the whole test program, so every test starts by dropping the
  // accounts of the tests before it.
  void SetUp() override { emulator_.clear(); }

  AuthEmulator& emulator_ = AuthEmulator::instance();
  // Starts at the current time and moves only when a test advances it, so the token's age is under
  // the test's control.
  std::shared_ptr<test::TestClock> clock_ =
      std::make_shared<test::TestClock>(QDateTime::currentDateTime());
  // Declared after `emulator_` and `clock_` because its initialisation reads both.
  CloudAuthentication auth_{emulator_.project(), clock_};
};

TEST_F(CloudAuthenticationTest, SignUpSignInAndSignOutFollowTheSession) {
  EXPECT_FALSE(auth_.currentUser());
  // Without a session the token is an empty string, not a failure.
  EXPECT_EQ(await(auth_.freshIdToken()), QString());

  const AuthUser created =
      await(auth_.createUserWithEmailAndPassword("syndic@example.org", "secret1"));
  EXPECT_FALSE(created.uid.isEmpty());
  EXPECT_EQ(created.email, "syndic@example.org");
  EXPECT_EQ(auth_.currentUser(), created);
  EXPECT_EQ(tokenUser(await(auth_.freshIdToken())), created.uid);

  await(auth_.signOut());
  EXPECT_FALSE(auth_.currentUser());
  EXPECT_EQ(await(auth_.freshIdToken()), QString());

  EXPECT_EQ(await(auth_.signInWithEmailAndPassword("syndic@example.org", "secret1")), created);
  EXPECT_EQ(auth_.currentUser(), created);
}

TEST_F(CloudAuthenticationTest, ServiceErrorsComeInTheEmbeddedBackendsWords) {
  await(auth_.createUserWithEmailAndPassword("syndic@example.org", "secret1"));
  await(auth_.signOut());
  using namespace auth_errors;
  // Each case must fail with the given AuthError and leave nobody signed in.
  const struct {
    const char* name;
    std::function<QFuture<AuthUser>()> attempt;
    AuthError error;
  } cases[] = {
      {"e-mail taken",
       [&] { return auth_.createUserWithEmailAndPassword("syndic@example.org", "another1"); },
       emailAlreadyInUse()},
      {"weak password",
       [&] { return auth_.createUserWithEmailAndPassword("new@example.org", "12345"); },
       weakPassword()},
      {"malformed e-mail",
       [&] { return auth_.createUserWithEmailAndPassword("not an address", "secret1"); },
       invalidEmail()},
      {"wrong password",
       [&] { return auth_.signInWithEmailAndPassword("syndic@example.org", "wrong1"); },
       invalidCredential()},
      {"unknown e-mail",
       [&] { return auth_.signInWithEmailAndPassword("nobody@example.org", "secret1"); },
       invalidCredential()},
      {"empty password", [&] { return auth_.signInWithEmailAndPassword("syndic@example.org", ""); },
       missingPassword()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(failureOf(c.attempt()), expected(c.error));
    EXPECT_FALSE(auth_.currentUser());
  }
}

// The same `sub` claim must lead back to the same uid on the second sign-in.
TEST_F(CloudAuthenticationTest, AGoogleCredentialSignsInTheSameAccountEachTime) {
  // The emulator takes an unsigned ID token of the identity provider.
  const QJsonObject claims{{"sub", "google-subject-1"},
                           {"email", "gerant@example.org"},
                           {"email_verified", true},
                           {"name", "Gérant Syndic"}};
  const QString idToken =
      "eyJhbGciOiJub25lIn0." +
      QJsonDocument(claims)
          .toJson(QJsonDocument::Compact)
          .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) +
      ".";
  const GoogleCredential credential{idToken, "access-token", "nonce-1"};

  const AuthUser first = await(auth_.signInWithGoogleCredential(credential));
  EXPECT_EQ(first.email, "gerant@example.org");
  EXPECT_EQ(first.displayName, "Gérant Syndic");
  EXPECT_EQ(auth_.currentUser(), first);
  await(auth_.signOut());
  EXPECT_EQ(await(auth_.signInWithGoogleCredential(credential)).uid, first.uid);
}

TEST_F(CloudAuthenticationTest, AGoogleSignInSendsTheRawNonceWhoseHashTheTokenCarries) {
  // The service checks that the token's nonce is the SHA-256, in lowercase hex, of the nonce in
  // the request; the emulator does not, so the request is read on its way there.
  const QString rawNonce = "raw-nonce-of-this-sign-in";
  const QString hashed = QString::fromLatin1(
      QCryptographicHash::hash(rawNonce.toUtf8(), QCryptographicHash::Sha256).toHex());
  const QString idToken = unsignedIdToken({{"sub", "google-subject-2"},
                                           {"email", "agent@example.org"},
                                           {"email_verified", true},
                                           {"nonce", hashed}});
  CloudProject project = emulator_.project();
  // Only the origin is kept, because `relayed` resolves each request's full target against it.
  const QUrl emulatorOrigin = QUrl(project.endpoints.identityToolkit).adjusted(QUrl::RemovePath);
  ScriptedService relay(
      [emulatorOrigin](const ServiceRequest& request) { return relayed(emulatorOrigin, request); });
  // Only the accounts endpoint goes through the relay, so a single sign-in should show exactly one
  // request there.
  project.endpoints.identityToolkit = relay.host() + "/identitytoolkit.googleapis.com";
  CloudAuthentication auth(project, clock_);

  const AuthUser user = await(auth.signInWithGoogleCredential({idToken, "access-token", rawNonce}));

  EXPECT_EQ(user.email, "agent@example.org");
  ASSERT_EQ(relay.requests().size(), 1);
  EXPECT_TRUE(relay.requests()[0].target.contains("accounts:signInWithIdp"));
  const QJsonObject sent = QJsonDocument::fromJson(relay.requests()[0].body).object();
  // `postBody` is a URL-encoded query inside the JSON body, so its items are decoded before
  // comparison.
  const QUrlQuery postBody(sent.value("postBody").toString());
  EXPECT_EQ(postBody.queryItemValue("providerId", QUrl::FullyDecoded), "google.com");
  EXPECT_EQ(postBody.queryItemValue("id_token", QUrl::FullyDecoded), idToken);
  EXPECT_EQ(postBody.queryItemValue("nonce", QUrl::FullyDecoded), rawNonce);
}

TEST_F(CloudAuthenticationTest, TheIdTokenIsRenewedOnlyCloseToItsExpiry) {
  const AuthUser user =
      await(auth_.createUserWithEmailAndPassword("syndic@example.org", "secret1"));
  const QString issued = await(auth_.freshIdToken());

  // With the account gone, only a renewal can fail: 50 minutes on, the token is still handed
  // out as it is; 56 minutes on, it is renewed, and the service's refusal is an expired session.
  emulator_.clear();
  // 50 minutes are 3,000,000,000 µs, which overflows a 32-bit int, hence `qint64`.
  clock_->advanceMicroseconds(qint64(50) * 60 * 1000000);
  EXPECT_EQ(await(auth_.freshIdToken()), issued);
  clock_->advanceMicroseconds(qint64(6) * 60 * 1000000);
  // The token is now 56 minutes old, past the renewal point, so a request reaches the service,
  // which no longer knows the account.
  const auto failure = failureOf(auth_.freshIdToken());
  EXPECT_EQ(failure, expected(auth_errors::sessionExpired()));
}

TEST_F(CloudAuthenticationTest, ARenewedTokenKeepsTheSessionsUser) {
  const AuthUser user =
      await(auth_.createUserWithEmailAndPassword("syndic@example.org", "secret1"));
  clock_->advanceMicroseconds(qint64(56) * 60 * 1000000);
  const QString renewed = await(auth_.freshIdToken());
  EXPECT_EQ(tokenUser(renewed), user.uid);
  EXPECT_EQ(auth_.currentUser(), user);
}

// A service refusal must end the session and notify exactly once. The earlier sign-out by the user
// must not count.
TEST_F(CloudAuthenticationTest, ARefusedRenewalEndsTheSessionAndTellsTheApplication) {
  QObject application;
  int ended = 0;
  auth_.onSessionEnded(&application, [&] { ++ended; });
  await(auth_.createUserWithEmailAndPassword("syndic@example.org", "secret1"));
  await(auth_.signOut());  // the user's own sign-out is not the service's doing
  await(auth_.signInWithEmailAndPassword("syndic@example.org", "secret1"));

  // A renewal asked for before the expiry is sent all the same, and refused: the account is gone.
  emulator_.clear();
  EXPECT_EQ(failureOf(auth_.renewedIdToken()), expected(auth_errors::sessionExpired()));
  EXPECT_FALSE(auth_.currentUser());
  EXPECT_EQ(await(auth_.freshIdToken()), QString());
  EXPECT_TRUE(processEventsUntil([&] { return ended > 0; }));
  // This gives a second notification time to show before the count is checked.
  processEventsFor(std::chrono::milliseconds(200));
  EXPECT_EQ(ended, 1);
}

TEST_F(CloudAuthenticationTest, ARenewalWithoutAnswerKeepsTheSession) {
  CloudProject project = emulator_.project();
  // A free port with nothing listening, so only the renewal, which goes to this endpoint, gets no
  // answer.
  project.endpoints.secureToken =
      QStringLiteral("http://127.0.0.1:%1").arg(EmulatorProcess::freePort());
  CloudAuthentication auth(project, clock_);
  QObject application;
  int ended = 0;
  auth.onSessionEnded(&application, [&] { ++ended; });
  const AuthUser user = await(auth.createUserWithEmailAndPassword("syndic@example.org", "secret1"));

  // With no answer the failure is a plain CloudError ("unavailable"), not an AuthError, so the
  // session and user are kept and no notification fires.
  EXPECT_EQ(failureOf(auth.renewedIdToken()).first, "not an AuthError: unavailable");
  EXPECT_EQ(auth.currentUser(), user);
  processEventsFor(std::chrono::milliseconds(200));
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace corvane::platform::cloud::testing
