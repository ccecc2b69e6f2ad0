/*
 * Exercises LocalAuthentication against an SQLite file in a temporary home. It covers account
 * creation, sign-in and sign-out, the stored password hash, error codes and messages, the
 * five-failure block, Google sign-in through a fake verifier, cancellation by sign-out, and
 * failures when the file or its tables are unusable. Each test gets a fresh fixture: a home, the
 * database path inside it, a verifier and an authentication object built on both. The fixture's
 * helpers either wait for a result or turn the future into an optional CloudError or its code, so
 * tests that expect failures never see an exception.
 */
#include "local/LocalAuthentication.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QRegularExpression>

#include "FutureFailure.h"
#include "PasswordHasher.h"
#include "TemporaryHome.h"
#include "local/DataFolder.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

namespace corvane::platform::local {
namespace {

// Answers like a real verifier would, without any network or token.
class FakeVerifier : public IdTokenVerifier {
 public:
  // Records the credential first, so tests can check what was forwarded even when the call fails.
  // A set `failure` wins over everything. With `holdsAnswer` the future stays unfinished until
  // answer() is called. Otherwise `identity` is returned at once.
  QFuture<VerifiedIdentity> verify(const GoogleCredential& credential) override {
    lastCredential = credential;
    if (failure) return QtFuture::makeExceptionalFuture<VerifiedIdentity>(*failure);
    if (holdsAnswer) {
      held.start();
      return held.future();
    }
    return QtFuture::makeReadyFuture(identity);
  }

  // Gives the answer that `holdsAnswer` kept back, as a verifier still on the network would.
  void answer() {
    held.addResult(identity);
    held.finish();
  }

  // The fields are subject, email, display name and whether the email is verified. Tests change
  // them before a sign-in to steer what the verifier reports.
  VerifiedIdentity identity{QStringLiteral("google-subject-1"), QStringLiteral("amal@gmail.com"),
                            QStringLiteral("Amal Benali"), true};
  // An error the next verify() fails with, instead of answering.
  std::optional<AuthError> failure;
  bool holdsAnswer = false;
  GoogleCredential lastCredential;

 private:
  QPromise<VerifiedIdentity> held;
};

// Members are initialized in declaration order: the home, then the database path inside it, then
// the verifier, then the authentication object that uses both. Reordering them would build `auth`
// on an empty path or verifier.
class LocalAuthenticationTest : public testing::Test {
 protected:
  // result() waits for the future and rethrows its exception, so create and signIn throw on
  // failure. Tests that expect a failure use the helpers that return an optional or a code.
  AuthUser create(const QString& email, const QString& password) {
    return auth->createUserWithEmailAndPassword(email, password).result();
  }
  AuthUser signIn(const QString& email, const QString& password) {
    return auth->signInWithEmailAndPassword(email, password).result();
  }
  std::optional<CloudError> signInFailure(const QString& email, const QString& password) {
    return failureOf(auth->signInWithEmailAndPassword(email, password));
  }
  std::optional<CloudError> createFailure(const QString& email, const QString& password) {
    return failureOf(auth->createUserWithEmailAndPassword(email, password));
  }
  QString signInCode(const QString& email, const QString& password) {
    return failureCode(auth->signInWithEmailAndPassword(email, password));
  }
  QString createCode(const QString& email, const QString& password) {
    return failureCode(auth->createUserWithEmailAndPassword(email, password));
  }
  // Signs in with a fixed credential. What the verifier answers decides the account, and its uid
  // is returned.
  QString googleUid() {
    return auth->signInWithGoogleCredential({"id-token", "access-token", "nonce"}).result().uid;
  }

  TemporaryHome home;
  QString databaseFile = databasePath(home.path());
  std::shared_ptr<FakeVerifier> verifier = std::make_shared<FakeVerifier>();
  std::unique_ptr<LocalAuthentication> auth =
      std::make_unique<LocalAuthentication>(databaseFile, verifier);
  const QString email = QStringLiteral("syndic@example.com");
  const QString password = QStringLiteral("Secret-Phrase-42");
};

TEST_F(LocalAuthenticationTest, NobodyIsSignedInAtFirst) {
  EXPECT_EQ(auth->currentUser(), std::nullopt);
  EXPECT_EQ(auth->currentUserId(), QString());
}

// Creating an account also signs it in. The uid is 28 letters and digits, and a password account
// has no display name.
TEST_F(LocalAuthenticationTest, CreatedAccountIsSignedIn) {
  const AuthUser created = create(email, password);

  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{28}$")).match(created.uid).hasMatch())
      << created.uid.toStdString();
  EXPECT_EQ(created.email, email);
  EXPECT_EQ(created.displayName, QString());
  EXPECT_EQ(auth->currentUser(), created);
  EXPECT_EQ(auth->currentUserId(), created.uid);
}

TEST_F(LocalAuthenticationTest, SignOutThenSignInFindsTheSameAccount) {
  const AuthUser created = create(email, password);
  auth->signOut().waitForFinished();
  EXPECT_EQ(auth->currentUser(), std::nullopt);
  EXPECT_EQ(auth->currentUserId(), QString());

  EXPECT_EQ(signIn(email, password), created);
  EXPECT_EQ(auth->currentUser(), created);
}

TEST_F(LocalAuthenticationTest, EachAccountGetsItsOwnUid) {
  const QString first = create(email, password).uid;
  const QString second = create(QStringLiteral("other@example.com"), password).uid;
  EXPECT_NE(first, second);
}

// Destroying the first object and opening the same file without a verifier starts with nobody
// signed in. The account is still found by email and password.
TEST_F(LocalAuthenticationTest, AccountsOutliveTheProcessButTheSessionDoesNot) {
  const AuthUser created = create(email, password);
  auth.reset();

  LocalAuthentication later(databaseFile);
  EXPECT_EQ(later.currentUser(), std::nullopt);
  EXPECT_EQ(later.signInWithEmailAndPassword(email, password).result(), created);
}

TEST_F(LocalAuthenticationTest, StoresAnArgon2idHashAndNeverThePassword) {
  create(email, password);
  // The password must be absent from the stored hash, and from every file sharing the database's
  // name prefix, such as a journal beside it.
  auth.reset();  // closes the connection, folding the journal into the file

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT password_hash FROM auth_users", -1, &query, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  const QString stored =
      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
  sqlite3_finalize(query);
  sqlite3_close(db);

  EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
  EXPECT_FALSE(stored.contains(password));
  for (const QString& file : QDir(home.path()).entryList({QStringLiteral("corvane.sqlite3*")})) {
    QFile raw(home.file(file));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.readAll().contains(password.toUtf8())) << file.toStdString();
  }
}

// Both failures must carry the same code and the same non-empty message. A caller cannot tell an
// unknown address from a wrong password, and nobody is signed in afterwards.
TEST_F(LocalAuthenticationTest, UnknownEmailAndWrongPasswordGiveTheSameError) {
  create(email, password);
  auth->signOut().waitForFinished();

  const auto wrongPassword = signInFailure(email, QStringLiteral("not-the-password"));
  const auto unknownEmail = signInFailure(QStringLiteral("nobody@example.com"), password);

  ASSERT_TRUE(wrongPassword && unknownEmail);
  EXPECT_EQ(wrongPassword->code(), QString(auth_codes::kInvalidCredential));
  EXPECT_EQ(unknownEmail->code(), wrongPassword->code());
  EXPECT_EQ(unknownEmail->message(), wrongPassword->message());
  EXPECT_FALSE(wrongPassword->message().isEmpty());
  EXPECT_EQ(auth->currentUser(), std::nullopt);
}

// A failed sign-in attempt made while signed in leaves the current user in place.
TEST_F(LocalAuthenticationTest, FailedSignInKeepsTheSignedInUser) {
  const AuthUser created = create(email, password);
  ASSERT_TRUE(signInFailure(email, QStringLiteral("not-the-password")));
  EXPECT_EQ(auth->currentUser(), created);
}

// A trailing blank or a change of case makes the password wrong. A password that really ends in a
// blank is kept as typed and works.
TEST_F(LocalAuthenticationTest, PasswordIsComparedExactly) {
  create(email, password);
  EXPECT_TRUE(signInFailure(email, password + QLatin1Char(' ')));
  EXPECT_TRUE(signInFailure(email, password.toLower()));
  const QString withBlank = QStringLiteral("trailing blank ");
  create(QStringLiteral("blank@example.com"), withBlank);
  EXPECT_FALSE(signInFailure(QStringLiteral("blank@example.com"), withBlank));
}

// Lookup ignores case, but the account keeps the address as first typed. Creating the same address
// in another case is refused as already in use.
TEST_F(LocalAuthenticationTest, EmailIsComparedWithoutCase) {
  const AuthUser created = create(QStringLiteral("Marie.Durand@Example.com"), password);
  auth->signOut().waitForFinished();

  EXPECT_EQ(signIn(QStringLiteral("marie.durand@EXAMPLE.COM"), password), created);
  EXPECT_EQ(auth->currentUser()->email, QStringLiteral("Marie.Durand@Example.com"));
  EXPECT_EQ(createCode(QStringLiteral("MARIE.DURAND@example.com"), password),
            QString(auth_codes::kEmailAlreadyInUse));
}

// `creating` picks sign-up over sign-in. The password is UTF-16 so that accented cases give an
// exact character count.
struct RefusedCase {
  const char* what;
  bool creating;
  const char* email;
  const char16_t* password;
  const char* code;
};

class LocalAuthenticationRefusalTest : public LocalAuthenticationTest,
                                       public testing::WithParamInterface<RefusedCase> {};

TEST_P(LocalAuthenticationRefusalTest, RefusesWithCodeAndFrenchMessage) {
  const RefusedCase& c = GetParam();
  create(QStringLiteral("taken@example.com"), password);
  auth->signOut().waitForFinished();

  const QString typedEmail = QString::fromUtf8(c.email);
  const QString typedPassword = QString::fromUtf16(c.password);
  const auto failure = c.creating ? createFailure(typedEmail, typedPassword)
                                  : signInFailure(typedEmail, typedPassword);

  ASSERT_TRUE(failure) << c.what;
  EXPECT_EQ(failure->code(), QString::fromUtf8(c.code)) << c.what;
  EXPECT_FALSE(failure->message().isEmpty()) << c.what;
  EXPECT_EQ(auth->currentUser(), std::nullopt) << c.what;
}

// Sign-up needs at least six characters: five, accented or not, are weak. An empty password is
// weak at sign-up but missing at sign-in. The names use the case index because `what` holds blanks
// and commas.
INSTANTIATE_TEST_SUITE_P(
    Refusals, LocalAuthenticationRefusalTest,
    testing::Values(
        RefusedCase{"create, empty e-mail", true, "", u"123456", auth_codes::kInvalidEmail},
        RefusedCase{"create, malformed e-mail", true, "syndic.example.com", u"123456",
                    auth_codes::kInvalidEmail},
        RefusedCase{"sign-in, empty e-mail", false, "", u"123456", auth_codes::kInvalidEmail},
        RefusedCase{"sign-in, malformed e-mail", false, "syndic@", u"123456",
                    auth_codes::kInvalidEmail},
        RefusedCase{"sign-in, empty password", false, "taken@example.com", u"",
                    auth_codes::kMissingPassword},
        RefusedCase{"create, five characters", true, "new@example.com", u"12345",
                    auth_codes::kWeakPassword},
        RefusedCase{"create, empty password", true, "new@example.com", u"",
                    auth_codes::kWeakPassword},
        RefusedCase{"create, five accented characters", true, "new@example.com", u"ééééé",
                    auth_codes::kWeakPassword},
        RefusedCase{"create, e-mail in use", true, "taken@example.com", u"another-password",
                    auth_codes::kEmailAlreadyInUse}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The length counts UTF-16 units: three emoji are six units and pass. Six blanks pass too, so the
// content of the password is not judged.
TEST_F(LocalAuthenticationTest, PasswordLengthCountsUtf16Units) {
  EXPECT_FALSE(createFailure(QStringLiteral("six@example.com"), QStringLiteral("123456")));
  // Three emoji are six UTF-16 units.
  EXPECT_FALSE(createFailure(QStringLiteral("emoji@example.com"),
                             QString::fromUtf16(u"\U0001F600\U0001F600\U0001F600")));
  EXPECT_FALSE(createFailure(QStringLiteral("blanks@example.com"), QStringLiteral("      ")));
}

// After five wrong guesses even the right password is refused with too-many-requests, and nobody
// is signed in.
TEST_F(LocalAuthenticationTest, FiveFailuresBlockTheEmailEvenForTheRightPassword) {
  create(email, password);
  auth->signOut().waitForFinished();
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(signInCode(email, QStringLiteral("guess-%1").arg(i)),
              QString(auth_codes::kInvalidCredential));
  }

  const auto blocked = signInFailure(email, password);
  ASSERT_TRUE(blocked);
  EXPECT_EQ(blocked->code(), QString(auth_codes::kTooManyRequests));
  EXPECT_EQ(auth->currentUser(), std::nullopt);
  // The block follows the address whatever its case, and leaves other addresses alone.
  EXPECT_EQ(signInCode(email.toUpper(), password), QString(auth_codes::kTooManyRequests));
  create(QStringLiteral("other@example.com"), password);
  EXPECT_FALSE(signInFailure(QStringLiteral("other@example.com"), password));
}

// Failures are counted per address whether or not an account exists, so a sixth try at an unknown
// address is blocked too.
TEST_F(LocalAuthenticationTest, UnknownEmailsAreBlockedLikeKnownOnes) {
  const QString unknown = QStringLiteral("nobody@example.com");
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(signInFailure(unknown, password));
  EXPECT_EQ(signInCode(unknown, password), QString(auth_codes::kTooManyRequests));
}

// Four failures stay under the limit. The successful sign-in resets the count, so four more
// failures still leave the right password accepted.
TEST_F(LocalAuthenticationTest, SuccessfulSignInClearsTheFailures) {
  create(email, password);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(signInFailure(email, QStringLiteral("guess")));
  signIn(email, password);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(signInFailure(email, QStringLiteral("guess")));
  EXPECT_FALSE(signInFailure(email, password));
}

// Three unusable paths: a file inside a folder that does not exist, a file of 8192 non-database
// bytes, and the home directory itself. Each must make the constructor throw CloudError with the
// unavailable code and a message.
TEST(LocalAuthenticationOpenTest, UnusableFileIsUnavailable) {
  TemporaryHome home;
  QFile garbage(home.file(QStringLiteral("garbage.sqlite3")));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write(QByteArray(8192, 'x'));
  garbage.close();

  for (const QString& file : {home.file(QStringLiteral("missing/folder/corvane.sqlite3")),
                              garbage.fileName(), home.path()}) {
    try {
      LocalAuthentication auth(file);
      ADD_FAILURE() << "opened " << file.toStdString();
    } catch (const CloudError& error) {
      EXPECT_EQ(error.code(), QString(codes::kUnavailable)) << file.toStdString();
      EXPECT_FALSE(error.message().isEmpty());
    }
  }
}

// A second connection adds its own table and stays open while the account is created. Reopening
// the file must still find the account, so the two kinds of table live side by side.
TEST_F(LocalAuthenticationTest, SharesTheFileWithOtherTables) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(databaseFile.toUtf8().constData(), &other), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(other, "CREATE TABLE documents (id TEXT); INSERT INTO documents VALUES ('x')",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  const AuthUser created = create(email, password);
  sqlite3_close(other);

  auth = std::make_unique<LocalAuthentication>(databaseFile);
  EXPECT_EQ(signIn(email, password), created);
}

// An object built without a verifier refuses Google sign-in with "operation-not-allowed" and signs
// nobody in.
TEST_F(LocalAuthenticationTest, GoogleWithoutVerifierIsNotAllowed) {
  LocalAuthentication noGoogle(databaseFile);
  const auto failure = failureOf(noGoogle.signInWithGoogleCredential({"id", "access", "nonce"}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code(), QStringLiteral("operation-not-allowed"));
  EXPECT_FALSE(failure->message().isEmpty());
  EXPECT_EQ(noGoogle.currentUser(), std::nullopt);
}

// The ID token and nonce must reach the verifier unchanged. The new account takes its email and
// display name from the verified identity.
TEST_F(LocalAuthenticationTest, FirstGoogleSignInCreatesTheAccount) {
  const AuthUser user =
      auth->signInWithGoogleCredential({"id-token", "access-token", "nonce-1"}).result();

  EXPECT_EQ(verifier->lastCredential.idToken, QStringLiteral("id-token"));
  EXPECT_EQ(verifier->lastCredential.nonce, QStringLiteral("nonce-1"));
  EXPECT_EQ(user.uid.size(), 28);
  EXPECT_EQ(user.email, QStringLiteral("amal@gmail.com"));
  EXPECT_EQ(user.displayName, QStringLiteral("Amal Benali"));
  EXPECT_EQ(auth->currentUser(), user);
}

// The account is found by the verifier's subject: a changed email keeps the uid, while a new
// subject makes a different account.
TEST_F(LocalAuthenticationTest, LaterGoogleSignInFindsTheAccountBySubject) {
  const QString first = googleUid();
  auth->signOut().waitForFinished();
  verifier->identity.email = QStringLiteral("amal.renamed@gmail.com");

  EXPECT_EQ(googleUid(), first);
  verifier->identity.subject = QStringLiteral("google-subject-2");
  EXPECT_NE(googleUid(), first);
}

// The verifier's own error and message reach the caller unchanged.
TEST_F(LocalAuthenticationTest, RefusedGoogleTokenSignsNobodyIn) {
  verifier->failure = AuthError(auth_codes::kInvalidCredential, QStringLiteral("Jeton refusé."));
  const auto failure = failureOf(auth->signInWithGoogleCredential({"forged", "access", "nonce"}));

  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message(), QStringLiteral("Jeton refusé."));
  EXPECT_EQ(auth->currentUser(), std::nullopt);
}

// A verifier answer with an empty subject is still refused as an invalid credential.
TEST_F(LocalAuthenticationTest, GoogleIdentityWithoutSubjectIsRefused) {
  verifier->identity.subject.clear();
  const auto failure = failureOf(auth->signInWithGoogleCredential({"id", "access", "nonce"}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code(), QString(auth_codes::kInvalidCredential));
  EXPECT_EQ(auth->currentUser(), std::nullopt);
}

// A Google account has no password, so password sign-in to its address fails like any wrong
// password. Its address, in any case, still blocks a sign-up.
TEST_F(LocalAuthenticationTest, GoogleAccountHasNoPasswordAndHoldsItsEmail) {
  googleUid();
  auth->signOut().waitForFinished();

  EXPECT_EQ(signInCode(QStringLiteral("amal@gmail.com"), password),
            QString(auth_codes::kInvalidCredential));
  EXPECT_EQ(createCode(QStringLiteral("Amal@Gmail.com"), password),
            QString(auth_codes::kEmailAlreadyInUse));
}

// Forty wrong guesses run at once on up to eight pool threads. Exactly five may be checked and the
// other 35 blocked, so the limit holds under concurrency. The thread count set here stays in the
// global pool for later tests in the process.
TEST_F(LocalAuthenticationTest, ParallelGuessesCheckNoMorePasswordsThanTheLimit) {
  create(email, password);
  auth->signOut().waitForFinished();
  QThreadPool::globalInstance()->setMaxThreadCount(8);
  QList<QFuture<AuthUser>> guesses;
  for (int i = 0; i < 40; ++i)
    guesses.append(auth->signInWithEmailAndPassword(email, QStringLiteral("guess-%1").arg(i)));
  int checked = 0;
  int blocked = 0;
  for (QFuture<AuthUser>& guess : guesses) {
    const QString code = failureCode(guess);
    checked += code == QLatin1String(auth_codes::kInvalidCredential) ? 1 : 0;
    blocked += code == QLatin1String(auth_codes::kTooManyRequests) ? 1 : 0;
  }
  EXPECT_EQ(checked, 5);
  EXPECT_EQ(blocked, 35);
}

// The failure count is kept in the file, so a new object on the same database still blocks the
// address.
TEST_F(LocalAuthenticationTest, TheFailuresStillBlockAfterARestart) {
  create(email, password);
  auth->signOut().waitForFinished();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(signInFailure(email, QStringLiteral("guess")));
  auth = std::make_unique<LocalAuthentication>(databaseFile, verifier);
  EXPECT_EQ(signInCode(email, password), QString(auth_codes::kTooManyRequests));
}

// The second sign-out is issued while the sign-in future is still pending. That sign-in must end
// as cancelled and leave nobody signed in.
TEST_F(LocalAuthenticationTest, ASignOutDuringTheHashingLeavesTheUserSignedOut) {
  create(email, password);
  auth->signOut().waitForFinished();
  QFuture<AuthUser> signingIn = auth->signInWithEmailAndPassword(email, password);
  auth->signOut().waitForFinished();
  EXPECT_EQ(failureCode(signingIn), QString(codes::kCancelled));
  EXPECT_EQ(auth->currentUser(), std::nullopt);
  EXPECT_EQ(signIn(email, password).email, email);  // a later sign-in works as usual
}

// The verifier holds its answer until after the sign-out. The order is therefore fixed, and the
// late answer must not sign anyone in.
TEST_F(LocalAuthenticationTest, ASignOutDuringAGoogleSignInLeavesTheUserSignedOut) {
  verifier->holdsAnswer = true;
  QFuture<AuthUser> signingIn =
      auth->signInWithGoogleCredential({"id-token", "access-token", "nonce"});
  auth->signOut().waitForFinished();
  verifier->answer();
  EXPECT_EQ(failureCode(signingIn), QString(codes::kCancelled));
  EXPECT_EQ(auth->currentUser(), std::nullopt);
}

// Polls every 5 ms for up to 20 s until the hasher reports its decoy hash ready.
TEST_F(LocalAuthenticationTest, TheDecoyHashIsMadeAheadOfTheFirstSignInWhenAsked) {
  LocalAuthentication::prepareForUnknownAddresses();
  const QDeadlineTimer deadline(20000);
  while (!accounts::PasswordHasher::isDecoyReady() && !deadline.hasExpired()) QThread::msleep(5);
  EXPECT_TRUE(accounts::PasswordHasher::isDecoyReady());
}

// An address the verifier has not verified is not stored on the Google account. The same address
// stays free for a password sign-up.
TEST_F(LocalAuthenticationTest, AnUnverifiedGoogleAddressIsNotKeptAndBlocksNoSignUp) {
  verifier->identity.emailVerified = false;
  const AuthUser google =
      auth->signInWithGoogleCredential({"id-token", "access-token", "nonce"}).result();
  EXPECT_EQ(google.email, QString());
  auth->signOut().waitForFinished();
  EXPECT_EQ(create(QStringLiteral("amal@gmail.com"), password).email, "amal@gmail.com");
}

// Decomposed and precomposed accents, and invisible characters, must not make two accounts
// of what reads as one address.
TEST_F(LocalAuthenticationTest, AnAddressIsOneAccountWhateverItsAccentEncoding) {
  // The account is created with a precomposed é. Signing in with an uppercase E plus a combining
  // accent finds it and returns the stored form, and creating the decomposed form is refused as in
  // use.
  create(QString::fromUtf8("\u00e9lodie@exemple.fr"), password);
  auth->signOut().waitForFinished();
  EXPECT_EQ(signIn(QString::fromUtf8("E\u0301lodie@exemple.fr"), password).email,
            QString::fromUtf8("\u00e9lodie@exemple.fr"));
  EXPECT_EQ(createCode(QString::fromUtf8("e\u0301lodie@exemple.fr"), password),
            QString(auth_codes::kEmailAlreadyInUse));
}

// `name` labels the case in test names and in PrintTo. `attempt` runs one operation on the given
// object and returns its future.
struct BrokenAccounts {
  const char* name;
  std::function<QFuture<AuthUser>(LocalAuthentication&)> attempt;
};

class BrokenAccountsTest : public LocalAuthenticationTest,
                           public testing::WithParamInterface<BrokenAccounts> {};

// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const BrokenAccounts& broken, std::ostream* out) { *out << broken.name; }

// The accounts' own table taken away under them, by another connection to the file.
TEST_P(BrokenAccountsTest, ReachTheSignInAsAnAuthenticationErrorInFrench) {
  // Both account tables are dropped through a separate connection after the fixture has opened the
  // file. The result of the drop is not checked.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(databaseFile.toUtf8().constData(), &db), SQLITE_OK);
  sqlite3_exec(db, "DROP TABLE auth_identities; DROP TABLE auth_users", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // The operation must fail with AuthError, carrying the internal-error code and the fixed French
  // message. AuthError is caught before std::exception, so any other exception counts as a
  // failure.
  try {
    GetParam().attempt(*auth).waitForFinished();
    ADD_FAILURE() << "no failure";
  } catch (const AuthError& error) {
    EXPECT_EQ(error.code(), QString(auth_codes::kInternalError));
    EXPECT_EQ(error.message(), QString::fromUtf8("Les comptes de cet ordinateur sont "
                                                 "inaccessibles pour le moment. Réessayez ; si "
                                                 "cela continue, relancez Corvane."));
  } catch (const std::exception& error) {
    ADD_FAILURE() << "not an authentication error: " << error.what();
  }
}

// Each of the three entry points that reach the account tables runs against the dropped tables.
INSTANTIATE_TEST_SUITE_P(
    Operations, BrokenAccountsTest,
    testing::Values(
        BrokenAccounts{"SignIn",
                       [](LocalAuthentication& auth) {
                         return auth.signInWithEmailAndPassword("a@example.com", "secret1");
                       }},
        BrokenAccounts{"SignUp",
                       [](LocalAuthentication& auth) {
                         return auth.createUserWithEmailAndPassword("a@example.com", "secret1");
                       }},
        BrokenAccounts{"Google",
                       [](LocalAuthentication& auth) {
                         return auth.signInWithGoogleCredential({"id", "access", "nonce"});
                       }}),
    [](const testing::TestParamInfo<BrokenAccounts>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane::platform::local
