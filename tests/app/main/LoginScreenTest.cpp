/*
 * Tests the email-and-password path of the sign-in page on a fresh embedded backend. It covers how
 * typed credentials are passed on, what a first sign-in writes to the users collection and hands
 * to the shell, button states while loading, the password toggle, the wording of profile-read
 * failures, and the card's colours and size. Texts expected from the accounts service are asked of
 * the service itself through serviceMessage, so the tests follow whatever the service says.
 * FailingDatabase replaces the document store once authentication can succeed, so only the profile
 * step fails.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

#include "ScreenGeometry.h"
#include "SignInPageFixture.h"
#include "local/LocalAuthentication.h"
#include "platform/Value.h"
#include "services/AppServices.h"
#include "ui/Button.h"
#include "ui/GlassPanel.h"
#include "ui/MaterialIcons.h"

namespace corvane::app {
namespace {

using test::UiDriver;

// The button lookups search by these visible texts.
const QString kSignIn = QStringLiteral("SE CONNECTER");
const QString kGoogle = QStringLiteral("Continuer avec Google");
const QString kSignupLink = QStringLiteral("Pas encore de compte ? Créer un compte");

// What the embedded accounts answer for these credentials, as a user would read it.
QString serviceMessage(platform::Authentication& auth, const QString& email,
                       const QString& password) {
  // await rethrows the service's AuthError, whose message is the text the page is expected to
  // show; an empty result means the credentials were accepted.
  try {
    test::await(auth.signInWithEmailAndPassword(email, password));
  } catch (const platform::AuthError& error) {
    return error.message();
  }
  return {};
}

// Each colour channel may differ by at most 3, and alpha is ignored. For example, 0x132030 against
// 0x102030 differs by 3, 0 and 0 and counts as near, while 0x142030 differs by 4 and does not.
bool isNear(QRgb actual, QRgb expected) {
  return qAbs(qRed(actual) - qRed(expected)) <= 3 && qAbs(qGreen(actual) - qGreen(expected)) <= 3 &&
         qAbs(qBlue(actual) - qBlue(expected)) <= 3;
}

using LoginScreenTest = SignInPageFixture;

// The account exists only for the bare address, so the blanks typed around it must be trimmed
// before the sign-in.
TEST_F(LoginScreenTest, TrimmedEmailSignsInAndAFirstSignInWritesTheBareProfile) {
  const platform::AuthUser user = backend_.createAccount("marie@exemple.fr", "secret1");
  typeCredentials("  marie@exemple.fr  ", "secret1");
  UiDriver::click(button(kSignIn));
  ASSERT_TRUE(waitForShell());

  const QVariantMap stored = backend_.storedDocument("users", user.uid);
  EXPECT_EQ(stored.keys(), QStringList({"createdAt", "email", "fullName"}));
  EXPECT_EQ(stored.value("email"), QStringLiteral("marie@exemple.fr"));
  EXPECT_EQ(stored.value("fullName"), QString());
  ASSERT_TRUE(platform::isTimestamp(stored.value("createdAt")));
  const QDateTime createdAt = stored.value("createdAt").value<platform::Timestamp>().toDateTime();
  // Compared with the local clock; the 60-second window allows for a slow run.
  EXPECT_LE(qAbs(createdAt.secsTo(QDateTime::currentDateTime())), 60);
  // The shell gets the map that was written, server-time marker included.
  EXPECT_EQ(shell()->profile().value("email"), QStringLiteral("marie@exemple.fr"));
  EXPECT_EQ(shell()->profile().value("fullName"), QString());
  EXPECT_TRUE(platform::isServerTimestamp(shell()->profile().value("createdAt")));
}

// A profile that already holds extra keys must not be rewritten on sign-in, and the shell must get
// that same map.
TEST_F(LoginScreenTest, AnExistingProfileIsLeftUnchangedAndHandedWholeToTheShell) {
  const platform::AuthUser user = backend_.createAccount("karim@exemple.ma", "secret1");
  const QVariantMap seeded{{"email", "karim@exemple.ma"},
                           {"fullName", QString::fromUtf8("Karim Benali")},
                           {"createdAt", QVariant::fromValue(platform::Timestamp{1700000000, 0})},
                           {"syndicName", "Syndic Atlas"},
                           {"syndicAddress", "12 rue des Orangers"},
                           {"syndicCity", "Rabat"}};
  // Seeded straight into the backend, without going through the app.
  test::await(backend_.unrestricted().collection("users").doc(user.uid).set(seeded));
  const QVariantMap before = backend_.storedDocument("users", user.uid);

  typeCredentials("karim@exemple.ma", "secret1");
  UiDriver::click(button(kSignIn));
  ASSERT_TRUE(waitForShell());

  EXPECT_EQ(backend_.storedDocument("users", user.uid), before);
  EXPECT_EQ(shell()->profile(), before);
}

// The password ends with a blank. Typing it without the blank must fail with the same message the
// service gives for an unknown address, and adding the blank must then succeed, so the page
// neither trims nor pads the password.
TEST_F(LoginScreenTest, APasswordIsSentExactlyAsTypedTrailingBlankIncluded) {
  backend_.createAccount("nadia@exemple.fr", "secret1 ");
  const QString rejected = serviceMessage(backend_.auth(), "personne@exemple.fr", "secret1");
  ASSERT_FALSE(rejected.isEmpty());

  typeCredentials("nadia@exemple.fr", "secret1");
  UiDriver::click(button(kSignIn));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return showsText(rejected); }));
  EXPECT_EQ(loginPage()->errorMessage(), rejected);
  EXPECT_TRUE(button(kSignIn)->isEnabled());
  EXPECT_TRUE(button(kGoogle)->isEnabled());
  // After a failure the typed values stay in place, which is why the retry only appends the blank.
  EXPECT_EQ(field("Email")->text(), QStringLiteral("nadia@exemple.fr"));
  EXPECT_EQ(field("Mot de passe")->text(), QStringLiteral("secret1"));

  UiDriver::type(field("Mot de passe"), " ");
  UiDriver::click(button(kSignIn));
  ASSERT_TRUE(waitForShell());
}

// The page does not block empty fields; it shows whatever the service answers for empty
// credentials.
TEST_F(LoginScreenTest, EmptyFieldsStillReachTheServiceWhoseMessageShows) {
  const QString expected = serviceMessage(backend_.auth(), "", "");
  ASSERT_FALSE(expected.isEmpty());
  UiDriver::click(button(kSignIn));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return showsText(expected); }));
  EXPECT_TRUE(waitUntilIdle());
}

// A first failed click leaves an old message. The checks right after the second click run before
// any wait, so they see the loading state: the old message hidden, the sign-in button busy, both
// sign-in buttons disabled and the signup link still usable.
TEST_F(LoginScreenTest, WhileSigningInBothSignInButtonsWaitAndTheOldMessageIsGone) {
  UiDriver::click(button(kSignIn));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return loginPage()->errorMessage().has_value(); }));
  const QString firstMessage = *loginPage()->errorMessage();

  typeCredentials("inconnu@exemple.fr", "mauvais");
  // The static_cast relies on the sign-in button being a ui::Button, which offers isBusy.
  auto* signIn = static_cast<ui::Button*>(button(kSignIn));
  QAbstractButton* google = button(kGoogle);
  QAbstractButton* link = button(kSignupLink);
  UiDriver::click(signIn);
  EXPECT_TRUE(signIn->isBusy());
  EXPECT_FALSE(signIn->isEnabled());
  EXPECT_FALSE(google->isEnabled());
  EXPECT_TRUE(link->isEnabled());
  EXPECT_FALSE(showsText(firstMessage));

  ASSERT_TRUE(waitUntilIdle());
  EXPECT_FALSE(signIn->isBusy());
  EXPECT_TRUE(google->isEnabled());
  // After the second failure a new message is present.
  EXPECT_TRUE(loginPage()->errorMessage().has_value());
}

// Return and Enter in either field must submit nothing: loading never starts, and 300 ms later no
// user is signed in, even though the credentials are valid.
TEST_F(LoginScreenTest, PressingEnterInAFieldStartsNothing) {
  backend_.createAccount("marie@exemple.fr", "secret1");
  typeCredentials("marie@exemple.fr", "secret1");
  QTest::keyClick(field("Mot de passe")->lineEdit(), Qt::Key_Return);
  QTest::keyClick(field("Email")->lineEdit(), Qt::Key_Enter);
  EXPECT_FALSE(loginPage()->isLoading());
  QTest::qWait(300);
  EXPECT_NE(loginPage(), nullptr);
  EXPECT_FALSE(backend_.auth().currentUser().has_value());
}

// Each character shows as one bullet. The toggle button's text changes with the state, and the
// suffix icon is visibility while the text is shown.
TEST_F(LoginScreenTest, TheEyeButtonShowsAndHidesThePassword) {
  ui::TextField* password = field("Mot de passe");
  UiDriver::type(password, "abc");
  EXPECT_EQ(password->lineEdit()->displayText(), QString::fromUtf8("•••"));

  UiDriver::click(button("Afficher le mot de passe"));
  EXPECT_EQ(password->lineEdit()->displayText(), QStringLiteral("abc"));
  EXPECT_EQ(password->decoration().suffixIcon, ui::MaterialIcons::visibility);

  UiDriver::click(button("Masquer le mot de passe"));
  EXPECT_EQ(password->lineEdit()->displayText(), QString::fromUtf8("•••"));
  EXPECT_EQ(password->decoration().suffixIcon, ui::MaterialIcons::visibilityOff);
}

// A database whose every operation fails with one error, for the failures that follow a
// successful authentication.
class FailingDatabase : public platform::DocumentDatabase {
 public:
  // Every call fails with this one exception, whatever its type; the cases pass CloudError objects
  // and a std::runtime_error.
  explicit FailingDatabase(std::exception_ptr error) : error_(std::move(error)) {}

  // Each data operation goes through fail<T>, so the page sees the error whichever call it uses to
  // read the profile.
  QFuture<QString> add(const QString&, const QVariantMap&) override { return fail<QString>(); }
  QFuture<void> set(const QString&, const QString&, const QVariantMap&,
                    platform::SetMode) override {
    return fail<void>();
  }
  QFuture<void> update(const QString&, const QString&, const QVariantMap&) override {
    return fail<void>();
  }
  QFuture<void> remove(const QString&, const QString&) override { return fail<void>(); }
  QFuture<platform::DocumentSnapshot> get(const QString&, const QString&) override {
    return fail<platform::DocumentSnapshot>();
  }
  QFuture<platform::QuerySnapshot> runQuery(const platform::Query&) override {
    return fail<platform::QuerySnapshot>();
  }
  // The handlers are dropped and never called, and an empty registration is returned.
  platform::ListenerRegistration listenQuery(const platform::Query&, QObject*,
                                             platform::QuerySnapshotHandler,
                                             platform::ListenErrorHandler) override {
    return {};
  }
  platform::ListenerRegistration listenDocument(const QString&, const QString&, QObject*,
                                                platform::DocumentSnapshotHandler,
                                                platform::ListenErrorHandler) override {
    return {};
  }

 private:
  // Fails later, on another thread, as a real backend does.
  template <typename T>
  QFuture<T> fail() {
    // The lambda holds its own copy of the exception_ptr, so the task does not depend on this
    // object. The exception is thrown inside the task and so reaches the caller through the
    // returned future rather than at the call.
    return QtConcurrent::run([error = error_]() -> T { std::rethrow_exception(error); });
  }

  std::exception_ptr error_;
};

// One profile-read failure: its test name, the exception every database call throws, and the exact
// text the page must show for it.
struct ProfileFailure {
  const char* name;
  std::exception_ptr error;
  const char* shown;
};

void PrintTo(const ProfileFailure& failure, std::ostream* out) { *out << failure.name; }

class ProfileFailureTest : public SignInPageFixture,
                           public ::testing::WithParamInterface<ProfileFailure> {};

// Authentication succeeds but reading the profile fails. The page must stay with the mapped
// message, re-enable its button and keep the user signed in. The card must also fit whole in the
// 1280 × 720 window with no label cut, even with the longest message.
TEST_P(ProfileFailureTest, AFailedProfileReadKeepsThePageWithItsMessage) {
  backend_.createAccount("marie@exemple.fr", "secret1");
  AppServices failing = services();
  // Installed after SetUp and before the click that needs the database.
  failing.database = std::make_shared<FailingDatabase>(GetParam().error);
  installServices(failing);

  typeCredentials("marie@exemple.fr", "secret1");
  UiDriver::click(button(kSignIn));
  const QString expected = QString::fromUtf8(GetParam().shown);
  // If the wait fails, every visible label is printed to show what the page wrote instead.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return showsText(expected); }))
      << UiDriver::visibleTexts(root_.get()).join(" | ").toStdString();
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_TRUE(button(kSignIn)->isEnabled());
  // The authentication itself went through and stays.
  EXPECT_TRUE(backend_.auth().currentUser().has_value());
  // With its message, the card is still whole in the window, without scrolling.
  QCoreApplication::processEvents();
  // Found by its object name, loginCard.
  auto* card = root_->findChild<ui::GlassPanel*>("loginCard");
  EXPECT_EQ(test::ScreenGeometry::visiblePart(card), card->rect());
  EXPECT_EQ(test::ScreenGeometry::cutTexts(card), QStringList());
}

// Cases: two mapped codes, the first with the longest message; a CloudError whose own message is
// shown as it is; and an exception that is not a CloudError, shown with an unknown-error prefix.
INSTANTIATE_TEST_SUITE_P(
    , ProfileFailureTest,
    ::testing::Values(
        ProfileFailure{
            "PermissionDeniedTheLongestMessage",
            std::make_exception_ptr(platform::CloudError("permission-denied",
                                                         "Missing or insufficient permissions.")),
            "Accès Firestore refusé (permission-denied). Vérifiez les "
            "règles de sécurité et que les documents appartiennent bien "
            "à l'utilisateur connecté."},
        ProfileFailure{"SessionExpired",
                       std::make_exception_ptr(platform::CloudError("unauthenticated", "jeton")),
                       "Session expirée. Veuillez vous reconnecter ."},
        ProfileFailure{"CodeOutsideTheTable",
                       std::make_exception_ptr(
                           platform::CloudError("data-loss", "Données perdues sur le disque.")),
                       "Données perdues sur le disque."},
        ProfileFailure{"NotACloudError",
                       std::make_exception_ptr(std::runtime_error("disque plein")),
                       "Erreur inconnue: disque plein"}),
    [](const ::testing::TestParamInfo<ProfileFailure>& info) { return info.param.name; });

// The colour a label is painted in, as its role takes it from its palette.
QColor paintedColour(const QLabel* label) {
  // Reads the colour through the label's own foreground role rather than a fixed palette role.
  return label->palette().color(label->foregroundRole());
}

// The link is one button holding two labels, found by their texts inside it; these colours are
// compared exactly, unlike the gradient pixels.
TEST_F(LoginScreenTest, TheSignupLinkShowsItsQuestionInGreyAndItsActionInBoldCyan) {
  QAbstractButton* link = button(kSignupLink);
  ASSERT_NE(link, nullptr);
  const QLabel* question = UiDriver::findLabel("Pas encore de compte ? ", link);
  const QLabel* action = UiDriver::findLabel(QString::fromUtf8("Créer un compte"), link);
  ASSERT_NE(question, nullptr);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(paintedColour(question), QColor(0xB0B0B0));
  EXPECT_EQ(paintedColour(action), QColor(0x00F5FF));
  EXPECT_EQ(action->font().weight(), QFont::Bold);
}

// Empty unless the variable is set; when it is set, the layout test also saves a screenshot there.
QString screenshotFolder() { return qEnvironmentVariable("CORVANE_SCREENSHOT_DIR"); }

// At 1280 wide the card must be 400 wide, with its centre within a pixel of x = 640. The corner
// pixels of the grabbed page must be near the gradient's two end colours. The 50 ms wait lets
// pending events run before measuring.
TEST_F(LoginScreenTest, TheCardIsAtMost400WideCentredOnTheGradient) {
  auto* card = root_->findChild<ui::GlassPanel*>("loginCard");
  ASSERT_NE(card, nullptr);
  QTest::qWait(50);
  EXPECT_EQ(card->width(), 400);
  EXPECT_NEAR(card->mapTo(root_.get(), card->rect().center()).x(), 640, 1);

  const QImage page = root_->grab().toImage();
  EXPECT_TRUE(isNear(page.pixel(1, 1), 0x0A0A1A));
  EXPECT_TRUE(isNear(page.pixel(page.width() - 2, page.height() - 2), 0x16213E));
  if (!screenshotFolder().isEmpty()) {
    EXPECT_TRUE(UiDriver::grabPng(root_.get(), QDir(screenshotFolder()).filePath("sign-in.png")));
  }

  // A narrower window narrows the card with it, inside the page's margins.
  root_->resize(420, 720);
  // The wait confirms the relayout; the card may then be at most 420 − 2 × 24 = 372 wide, leaving
  // 24 pixels on each side.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return card->width() < 400; }));
  EXPECT_LE(card->width(), 420 - 2 * 24);
}

}  // namespace
}  // namespace corvane::app
