/*
 * Tests the ID token verifier against a local identity provider that serves signing keys.
 * TestSigningKey builds tokens from a good claim set that is changed one claim or header field at
 * a time, and each case expects either acceptance or an exact refusal message. The fixture
 * publishes the provider key before each test and gives the verifier a clock that reads the
 * fixture's `now`, so tests can move time to reach the key refetch interval. Further tests count
 * key fetches per session, for verifications started together, for unreachable or unparsable key
 * sets, and for a caller on another thread.
 */
#include "local/GoogleIdTokenVerifier.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QMessageAuthenticationCode>
#include <QTcpServer>

#include <functional>
#include <ostream>
#include <thread>

#include <gtest/gtest.h>

#include "FutureWaiting.h"
#include "TestIdentityProvider.h"
#include "TestSigningKey.h"

namespace corvane::platform::local {
namespace {

using testing::TestIdentityProvider;
using testing::TestSigningKey;
using testing::waitForFuture;

// Issuer handed to the verifier; a token may carry it with or without the scheme, as the bare-host
// acceptance test shows.
constexpr const char* kIssuer = "https://accounts.google.com";
constexpr const char* kClientId = "1234-test.apps.googleusercontent.com";
// Raw nonce held by the sign-in side; tokens carry only its hash, and the fixture's verify passes
// this raw form unless a case names another.
constexpr const char* kNonce = "n0nce-from-the-window";
// What the provider was sent and its token carries: the raw nonce's SHA-256 in lowercase hex.
const QString kHashedNonce =
    QString::fromLatin1(QCryptographicHash::hash(kNonce, QCryptographicHash::Sha256).toHex());
// Fixed time every fixture verifier reads, so expiry checks never depend on the wall clock.
const QDateTime kNow = QDateTime::fromString("2025-03-01T12:00:00Z", Qt::ISODate);

// Key the provider publishes in SetUp; the function-local static is built once and shared by every
// test and refusal case.
const TestSigningKey& providerKey() {
  static const TestSigningKey key("provider-key-1");
  return key;
}

// Key not published by default, used to sign forgeries and, in the rotation test, as the
// provider's new key.
const TestSigningKey& otherKey() {
  static const TestSigningKey key("provider-key-2");
  return key;
}

// Claims the verifier accepts at kNow: iat 60 s before and exp 3540 s after it, aud and azp both
// the client id, and nonce the hashed nonce.
QJsonObject goodClaims() {
  return QJsonObject{{"iss", kIssuer},
                     {"aud", kClientId},
                     {"azp", kClientId},
                     {"sub", "1080"},
                     {"email", "agent@example.com"},
                     {"name", "Nadia Syndic"},
                     {"iat", kNow.toSecsSinceEpoch() - 60},
                     {"exp", kNow.toSecsSinceEpoch() + 3540},
                     {"nonce", kHashedNonce}};
}

// Returns goodClaims with one claim changed; an undefined value removes the claim, so
// claimsWith("exp", QJsonValue::Undefined) gives a token with no expiry at all.
QJsonObject claimsWith(const char* key, const QJsonValue& value) {
  QJsonObject claims = goodClaims();
  if (value.isUndefined())
    claims.remove(key);
  else
    claims.insert(key, value);
  return claims;
}

class GoogleIdTokenVerifierTest : public ::testing::Test {
 protected:
  // Only the provider key is published, so a token from otherKey meets either an unknown key id or
  // a failed signature.
  void SetUp() override { provider.publishKeys({providerKey().publicJwk()}); }

  // Starts verification with a fixed access token and runs the event loop until it ends; a timeout
  // records a failure but still returns the unfinished future.
  QFuture<VerifiedIdentity> verify(const QString& idToken, const QString& nonce = kNonce) {
    QFuture<VerifiedIdentity> answer = verifier.verify(GoogleCredential{idToken, "ya29.a", nonce});
    EXPECT_TRUE(waitForFuture(answer));
    return answer;
  }

  // The AuthError the verification failed with; a success fails the test.
  static AuthError refusal(QFuture<VerifiedIdentity> answer) {
    // result() rethrows the exception the future failed with, which is how the AuthError is
    // recovered here.
    try {
      answer.result();
    } catch (const AuthError& error) {
      return error;
    }
    ADD_FAILURE() << "the token was accepted";
    // Placeholder value so the caller can go on after the recorded failure.
    return AuthError("none");
  }

  TestIdentityProvider provider;
  // Read by the verifier through the lambda below; tests advance it to cross the interval between
  // key fetches.
  QDateTime now = kNow;
  // Members are built in declaration order, so provider exists before its keysUrl is read here.
  GoogleIdTokenVerifier verifier{provider.keysUrl(), kIssuer, kClientId, [this] { return now; }};
};

TEST_F(GoogleIdTokenVerifierTest, AcceptsTheProviderTokenAndAnswersItsIdentity) {
  const VerifiedIdentity identity = verify(providerKey().idToken(goodClaims())).result();

  EXPECT_EQ(identity.subject, "1080");
  EXPECT_EQ(identity.email, "agent@example.com");
  EXPECT_EQ(identity.displayName, "Nadia Syndic");
}

TEST_F(GoogleIdTokenVerifierTest, AcceptsTheBareHostIssuerAndAnAudienceList) {
  for (const QJsonObject& claims : {claimsWith("iss", "accounts.google.com"),
                                    claimsWith("aud", QJsonArray{"someone-else", kClientId}),
                                    claimsWith("name", QJsonValue::Undefined)}) {
    QFuture<VerifiedIdentity> answer = verify(providerKey().idToken(claims));
    EXPECT_NO_THROW(answer.result());
  }
}

// One refusal scenario; the token is a function called inside the test so each case builds it when
// it runs, and the nonce defaults to the raw nonce.
struct RefusalCase {
  const char* name;
  std::function<QString()> token;
  const char* message;
  const char* nonce = kNonce;
};

// Prints just the case name, so gtest's parameter output names the case instead of dumping the
// function and strings.
void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.name; }

class RefusalTest : public GoogleIdTokenVerifierTest,
                    public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusesWithAClearMessageThatCarriesNoToken) {
  const QString token = GetParam().token();

  const AuthError error = refusal(verify(token, QString::fromLatin1(GetParam().nonce)));

  EXPECT_EQ(error.code(), auth_codes::kInvalidCredential);
  EXPECT_EQ(error.message().toStdString(), GetParam().message);
  // Each dot-separated token part longer than 8 characters must be absent from the error text, so
  // no refusal echoes the token; short parts such as an empty signature would match any text and
  // are skipped.
  for (const QString& part : token.split('.')) {
    if (part.size() > 8) {
      EXPECT_FALSE(error.toString().contains(part));
    }
  }
}

QString signedWithAnotherKey() {
  // Signed by the other key while its header names the provider key's id, so the key is found but
  // the signature does not verify.
  return otherKey().idTokenNamingKey(providerKey().keyId(), goodClaims());
}

// Replaces the payload with one holding a different email while keeping the original signature.
QString withTamperedClaims() {
  QStringList parts = providerKey().idToken(goodClaims()).split('.');
  parts[1] =
      QString::fromLatin1(TestSigningKey::encodedPart(claimsWith("email", "boss@example.com")));
  return parts.join('.');
}

// Trailing underscore keeps the name apart from the `unsigned` keyword; the token declares alg
// none with an empty signature part.
QString unsigned_() {
  return TestSigningKey::assemble({{"alg", "none"}, {"kid", providerKey().keyId()}}, goodClaims(),
                                  {});
}

// A well-signed token whose header asks for an extension nobody here understands.
QString withCriticalHeader() {
  // crit names exp as a header parameter that must be understood; the signature itself is valid,
  // so only this header causes the refusal.
  const QJsonObject header{
      {"alg", "RS256"}, {"kid", providerKey().keyId()}, {"crit", QJsonArray{"exp"}}, {"exp", 1}};
  const QByteArray input =
      TestSigningKey::encodedPart(header) + '.' + TestSigningKey::encodedPart(goodClaims());
  return TestSigningKey::assemble(header, goodClaims(), providerKey().signRs256(input));
}

// The classic confusion: an HMAC keyed with the public key's own published bytes.
QString hmacWithThePublicKey() {
  const QJsonObject header{{"alg", "HS256"}, {"kid", providerKey().keyId()}};
  const QByteArray input =
      TestSigningKey::encodedPart(header) + '.' + TestSigningKey::encodedPart(goodClaims());
  // The HMAC secret is the published modulus text of the public JWK, something anyone can read.
  const QByteArray secret = providerKey().publicJwk().value("n").toString().toLatin1();
  return TestSigningKey::assemble(
      header, goodClaims(),
      QMessageAuthenticationCode::hash(input, secret, QCryptographicHash::Sha256));
}

// Exact messages shared by several cases; the parameterized test compares the whole text.
constexpr const char* kFormat = "Jeton Google invalide : format incorrect.";
constexpr const char* kAlgorithm = "Jeton Google invalide : algorithme de signature non accepté.";
constexpr const char* kSignature = "Jeton Google invalide : signature incorrecte.";
constexpr const char* kUnknownKey = "Jeton Google invalide : clé de signature inconnue.";
constexpr const char* kNonceMessage = "Jeton Google invalide : nonce incorrect.";

// Expiry is strict: exp equal to now is already refused as expired. An empty nonce never matches
// even an empty one, and a token holding the raw nonce instead of its hash is refused too.
INSTANTIATE_TEST_SUITE_P(
    Tokens, RefusalTest,
    ::testing::Values(
        RefusalCase{"OtherKey", signedWithAnotherKey, kSignature},
        RefusalCase{"TamperedClaims", withTamperedClaims, kSignature},
        RefusalCase{"OtherAudience",
                    [] { return providerKey().idToken(claimsWith("aud", "another-client")); },
                    "Jeton Google invalide : destiné à une autre application."},
        RefusalCase{"NoAudience",
                    [] { return providerKey().idToken(claimsWith("aud", QJsonValue::Undefined)); },
                    "Jeton Google invalide : destiné à une autre application."},
        RefusalCase{"AudienceListNotHandedToUs",
                    [] {
                      // Several audiences including this client, but azp names another party, so
                      // the token was not issued to this client.
                      QJsonObject claims = claimsWith("aud", QJsonArray{kClientId, "other"});
                      claims.insert("azp", "other");
                      return providerKey().idToken(claims);
                    },
                    "Jeton Google invalide : destiné à une autre application."},
        RefusalCase{"AudienceListWithoutAzp",
                    [] {
                      // Several audiences and no azp are refused, while the same list with azp
                      // equal to the client id is accepted.
                      QJsonObject claims = claimsWith("aud", QJsonArray{kClientId, "other"});
                      claims.remove("azp");
                      return providerKey().idToken(claims);
                    },
                    "Jeton Google invalide : destiné à une autre application."},
        RefusalCase{"CriticalHeader", withCriticalHeader,
                    "Jeton Google invalide : en-tête non accepté."},
        RefusalCase{"LargerThan16KB",
                    [] {
                      // A name of 16 × 1024 characters pushes the token past 16 KB, which is
                      // refused with the format message.
                      return providerKey().idToken(
                          claimsWith("name", QString(16 * 1024, QLatin1Char('n'))));
                    },
                    kFormat},
        RefusalCase{"OtherIssuer",
                    [] { return providerKey().idToken(claimsWith("iss", "https://evil.example")); },
                    "Jeton Google invalide : émetteur inattendu."},
        RefusalCase{
            "Expired",
            [] { return providerKey().idToken(claimsWith("exp", kNow.toSecsSinceEpoch() - 1)); },
            "Jeton Google invalide : jeton expiré."},
        RefusalCase{
            "ExpiringNow",
            [] { return providerKey().idToken(claimsWith("exp", kNow.toSecsSinceEpoch())); },
            "Jeton Google invalide : jeton expiré."},
        RefusalCase{"NoExpiry",
                    [] { return providerKey().idToken(claimsWith("exp", QJsonValue::Undefined)); },
                    kFormat},
        RefusalCase{"WrongNonce", [] { return providerKey().idToken(goodClaims()); }, kNonceMessage,
                    "another-nonce"},
        RefusalCase{"RawNonceInToken",
                    [] { return providerKey().idToken(claimsWith("nonce", kNonce)); },
                    kNonceMessage},
        RefusalCase{
            "NoNonceInToken",
            [] { return providerKey().idToken(claimsWith("nonce", QJsonValue::Undefined)); },
            kNonceMessage},
        RefusalCase{"EmptyNonceBothSides",
                    [] { return providerKey().idToken(claimsWith("nonce", "")); }, kNonceMessage,
                    ""},
        RefusalCase{"NoSubject",
                    [] { return providerKey().idToken(claimsWith("sub", QJsonValue::Undefined)); },
                    "Jeton Google invalide : compte non identifié."},
        RefusalCase{"AlgNone", unsigned_, kAlgorithm},
        RefusalCase{"AlgHs256", hmacWithThePublicKey, kAlgorithm},
        RefusalCase{"UnknownKey", [] { return otherKey().idToken(goodClaims()); }, kUnknownKey},
        RefusalCase{"TwoParts",
                    [] { return providerKey().idToken(goodClaims()).section('.', 0, 1); }, kFormat},
        RefusalCase{"PaddedBase64",
                    [] { return providerKey().idToken(goodClaims()) + QStringLiteral("=="); },
                    kFormat},
        RefusalCase{"NotJson", [] { return QStringLiteral("bm90IGpzb24.e30.c2ln"); }, kFormat},
        RefusalCase{"Empty", [] { return QString(); }, kFormat}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Two verifications, one fetch: the fetched key set stays cached for later tokens.
TEST_F(GoogleIdTokenVerifierTest, FetchesTheKeysOncePerSession) {
  verify(providerKey().idToken(goodClaims())).result();
  verify(providerKey().idToken(goodClaims())).result();

  EXPECT_EQ(provider.keysFetches(), 1);
}

// Tokens naming made-up keys must not make every sign-in fetch the keys again.
TEST_F(GoogleIdTokenVerifierTest, FetchesAgainForAKeyItDoesNotKnowAtMostOnceAMinute) {
  // The first verification fetches and caches the provider key at kNow.
  verify(providerKey().idToken(goodClaims())).result();
  provider.publishKeys({otherKey().publicJwk()});  // the provider rotated its key
  // 60 s after that fetch, a token naming an unknown key may refetch, which finds the rotated key.
  now = now.addSecs(60);

  EXPECT_NO_THROW(verify(otherKey().idToken(goodClaims())).result());
  EXPECT_EQ(provider.keysFetches(), 2);

  const TestSigningKey madeUp("provider-key-3");
  // At kNow + 119, only 59 s after the second fetch, the unknown key is refused without fetching;
  // one more second reaches 60 s and allows the third fetch.
  now = now.addSecs(59);
  EXPECT_EQ(refusal(verify(madeUp.idToken(goodClaims()))).message(), kUnknownKey);
  EXPECT_EQ(provider.keysFetches(), 2);
  now = now.addSecs(1);
  EXPECT_EQ(refusal(verify(madeUp.idToken(goodClaims()))).message(), kUnknownKey);
  EXPECT_EQ(provider.keysFetches(), 3);
}

TEST_F(GoogleIdTokenVerifierTest, OneFetchServesVerificationsStartedTogether) {
  // Both calls start before the event loop runs, so the second must be served by the first one's
  // pending fetch.
  QFuture<VerifiedIdentity> first =
      verifier.verify({providerKey().idToken(goodClaims()), "", kNonce});
  QFuture<VerifiedIdentity> second =
      verifier.verify({providerKey().idToken(goodClaims()), "", kNonce});
  ASSERT_TRUE(waitForFuture(first) && waitForFuture(second));

  EXPECT_EQ(first.result().subject, "1080");
  EXPECT_EQ(second.result().subject, "1080");
  EXPECT_EQ(provider.keysFetches(), 1);
}

TEST_F(GoogleIdTokenVerifierTest, SaysTheKeysAreUnreachableWhenTheyCannotBeFetched) {
  // Listening on an ephemeral port and then closing it leaves a local port where connections are
  // refused.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const QString nobodyThere = QStringLiteral("http://127.0.0.1:%1/certs").arg(closed.serverPort());
  closed.close();
  // The provider's own URL now serves truncated JSON, the second way the keys cannot be had.
  provider.publishRawKeys("{\"keys\": [tru");

  for (const QString& keysUrl : {nobodyThere, provider.keysUrl()}) {
    // A fresh verifier per URL, so no cached keys or refetch throttling carry over between the two
    // cases.
    GoogleIdTokenVerifier unreachable(keysUrl, kIssuer, kClientId, [] { return kNow; });
    QFuture<VerifiedIdentity> answer =
        unreachable.verify({providerKey().idToken(goodClaims()), "", kNonce});
    ASSERT_TRUE(waitForFuture(answer));

    const AuthError error = refusal(answer);
    EXPECT_EQ(error.code(), "unavailable");
    EXPECT_EQ(error.message(),
              "Impossible de vérifier le jeton Google : les clés de signature sont inaccessibles.");
  }
}

TEST_F(GoogleIdTokenVerifierTest, VerifiesForACallerOnAnotherThread) {
  const QString token = providerKey().idToken(goodClaims());
  QFuture<VerifiedIdentity> answer;
  // verify() is called from a thread that ends before the answer arrives; the answer is awaited on
  // this thread's event loop.
  std::thread caller([&] { answer = verifier.verify({token, "", kNonce}); });
  caller.join();

  ASSERT_TRUE(waitForFuture(answer));
  EXPECT_EQ(answer.result().subject, "1080");
}

}  // namespace
}  // namespace corvane::platform::local
