// The sign-up dialog opened from a small sign-in page of our own, inside a navigator, over the
// embedded backend: what the user sees, and what got stored in the accounts and the database.

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <optional>

#include "TestBackend.h"
#include "UiDriver.h"
#include "local/LocalAuthentication.h"
#include "main/SignupDialog.h"
#include "main/SignupDialogView.h"
#include "platform/Value.h"
#include "theme/AppTheme.h"
#include "ui/Button.h"
#include "ui/ModalRoute.h"
#include "ui/Navigator.h"
#include "ui/SnackBarMessenger.h"
#include "ui/TextField.h"

using corvane::app::SignupDialogView;
using corvane::test::TestBackend;
using corvane::test::UiDriver;
using corvane::ui::ModalRoute;
using corvane::ui::Navigator;
using corvane::ui::SnackBarMessenger;
using corvane::ui::TextField;

namespace {

// Shown only in the wide layout, so its presence tells the two layouts apart.
const QString kWelcome = QStringLiteral("Bienvenue sur\nCorvane");
const QString kCreate = QStringLiteral("Créer mon compte");
const QString kCreatedTitle = QStringLiteral("Compte créé avec succès !");
const QString kSignInNow = QStringLiteral("Compte créé. Veuillez vous connecter.");

// The four field texts, typed in this order by fill.
struct Typed {
  QString name, email, password, confirmation;
};

// A navigator in the window with a bare login page pushed, from which the dialog is opened as the
// sign-in page would do it.
class SignupDialogTest : public testing::Test {
 protected:
  TestBackend backend;
  QWidget window;
  Navigator* navigator = new Navigator(&window);
  QWidget* loginPage = new QWidget();
  // QPointer, being a Qt guarded pointer, becomes null if the messenger is destroyed.
  QPointer<SnackBarMessenger> messenger;
  // The task returned for the dialog; isReady tells when the flow has ended, and emplace replaces
  // it on a second opening.
  std::optional<QCoro::Task<>> dialogClosed;

  SignupDialogTest() {
    corvane::app::AppTheme::darkTheme().applyTo(*qApp);
    window.resize(1280, 800);
    navigator->push(loginPage);
    messenger = SnackBarMessenger::of(loginPage);
    UiDriver::showActive(&window);
  }

  // What the sign-in page's "Créer un compte" does.
  void openDialog(const QString& email = {}) {
    dialogClosed.emplace(corvane::app::showSignupDialog(loginPage, email, messenger));
  }

  // Null when no modal route is open; this serves for both the sign-up dialog and the
  // account-created dialog.
  ModalRoute* topRoute() const { return ModalRoute::topmostOver(navigator); }

  // Null when no route is open or the top route holds something else, such as the account-created
  // dialog.
  SignupDialogView* dialogView() const {
    ModalRoute* route = topRoute();
    return route ? qobject_cast<SignupDialogView*>(route->content()) : nullptr;
  }

  // A form field, found by the caption above it.
  TextField* field(const QString& caption) const {
    // The caption is matched against the line edit's accessible name; a sign-up dialog must be
    // open, since dialogView() is dereferenced.
    for (TextField* candidate : dialogView()->findChildren<TextField*>()) {
      if (candidate->lineEdit()->accessibleName() == caption) return candidate;
    }
    return nullptr;
  }

  void typeInto(const QString& caption, const QString& text) {
    TextField* target = field(caption);
    target->lineEdit()->clear();
    UiDriver::type(target, text);
  }

  void fill(const Typed& typed) {
    typeInto(QStringLiteral("Nom complet"), typed.name);
    typeInto(QStringLiteral("Email"), typed.email);
    typeInto(QStringLiteral("Mot de passe"), typed.password);
    typeInto(QStringLiteral("Confirmer"), typed.confirmation);
  }

  // Searches only the top route, so controls of the login page beneath never match.
  QAbstractButton* button(const QString& text) const {
    return UiDriver::findButton(text, topRoute());
  }

  // Waits because the message arrives after asynchronous work; false if it never shows within the
  // wait.
  bool messageShown(const QString& text) {
    return UiDriver::waitUntil([&] { return messenger->currentText() == text; });
  }

  // The new size may be applied only after events are processed, so the width is waited for.
  void resizeWindow(int width) {
    window.resize(width, window.height());
    UiDriver::waitUntil([&] { return window.width() == width; });
  }

  // A click on the dimmed barrier, away from the dialog.
  void clickOutside() {
    // The point (3, 3) lies inside the margin of at least 16 pixels around the dialog, so it hits
    // the barrier.
    QTest::mouseClick(topRoute(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  }

  // An empty string stands for nobody signed in.
  QString signedInUid() {
    const auto user = backend.auth().currentUser();
    return user ? user->uid : QString();
  }
};

}  // namespace

// An 800-wide window gives the 450-wide narrow layout; 801 switches to wide with 40 pixels each
// side, 801 - 80 = 721, and at 1280 the width stops at 950.
TEST_F(SignupDialogTest, WindowOf800IsNarrowAndWideningSwitchesLiveKeepingTheTyping) {
  resizeWindow(800);
  openDialog(QStringLiteral("ana@exemple.fr"));
  SignupDialogView* view = dialogView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->isWide());
  EXPECT_EQ(view->width(), 450);
  EXPECT_EQ(UiDriver::findLabel(kWelcome), nullptr);
  EXPECT_EQ(field(QStringLiteral("Email"))->text(), QStringLiteral("ana@exemple.fr"));
  typeInto(QStringLiteral("Nom complet"), QStringLiteral("Ana Ben"));
  typeInto(QStringLiteral("Mot de passe"), QStringLiteral("secret"));

  resizeWindow(801);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return view->isWide(); }));
  EXPECT_EQ(view->width(), 801 - 2 * 40);
  EXPECT_NE(UiDriver::findLabel(kWelcome), nullptr);

  resizeWindow(1280);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return view->width() == 950; }));
  // The same view object shows the layout switched in place rather than the dialog being reopened,
  // which is why the typing survives.
  EXPECT_EQ(dialogView(), view);
  EXPECT_EQ(field(QStringLiteral("Nom complet"))->text(), QStringLiteral("Ana Ben"));
  EXPECT_EQ(field(QStringLiteral("Email"))->text(), QStringLiteral("ana@exemple.fr"));
  EXPECT_EQ(field(QStringLiteral("Mot de passe"))->text(), QStringLiteral("secret"));

  resizeWindow(800);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return !view->isWide() && view->width() == 450; }));
  EXPECT_EQ(UiDriver::findLabel(kWelcome), nullptr);
}

// In a 400-wide window the dialog keeps 16 pixels on each side: 400 - 32 = 368.
TEST_F(SignupDialogTest, NarrowDialogKeepsItsMarginsInASmallWindow) {
  resizeWindow(400);
  openDialog();
  ASSERT_NE(dialogView(), nullptr);
  EXPECT_EQ(dialogView()->geometry().left(), 16);
  EXPECT_EQ(dialogView()->width(), 400 - 2 * 16);
}

TEST_F(SignupDialogTest, WholeFormFitsATallWindowAndScrollsInAShortOne) {
  openDialog();
  SignupDialogView* view = dialogView();
  QWidget* create = button(kCreate);
  // The create button's rectangle in the view's coordinates; it being inside the view means the
  // whole form shows without scrolling.
  const QRect shown = QRect(create->mapTo(view, QPoint(0, 0)), create->size());
  EXPECT_TRUE(view->rect().contains(shown));
  EXPECT_GT(view->height(), 500);

  // A 400-high window leaves 400 - 48 = 352 pixels for the view, with 24 pixels above and below,
  // too short for the form.
  window.resize(window.width(), 400);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return view->height() == 400 - 2 * 24; }));
  auto* scroll = view->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // A maximum above zero means the content is taller than the visible area and can scroll.
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

namespace {

// One refused entry: the four typed texts and the message expected for the first failing check.
struct RefusedCase {
  const char* what;
  Typed typed;
  QString message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class SignupLocalChecks : public SignupDialogTest,
                          public testing::WithParamInterface<RefusedCase> {};

}  // namespace

// A local refusal sends nothing: nobody is signed in, the dialog stays open and both buttons stay
// usable.
TEST_P(SignupLocalChecks, ShowTheFirstFailureAndSendNothing) {
  const RefusedCase& c = GetParam();
  openDialog();
  fill(c.typed);
  UiDriver::click(button(kCreate));
  // On failure, the message actually shown is printed after the case name.
  ASSERT_TRUE(messageShown(c.message)) << c.what << ": " << messenger->currentText().toStdString();
  EXPECT_TRUE(signedInUid().isEmpty()) << c.what;
  EXPECT_NE(dialogView(), nullptr) << c.what;
  EXPECT_TRUE(button(kCreate)->isEnabled()) << c.what;
  EXPECT_TRUE(button(QStringLiteral("Annuler"))->isEnabled()) << c.what;
}

// "NameOfBlanks" shows a name of spaces counts as empty, and "FiveCharactersAndNoName" that
// emptiness is reported before length.
INSTANTIATE_TEST_SUITE_P(
    Refused, SignupLocalChecks,
    testing::Values(RefusedCase{"NameOfBlanks",
                                {"    ", "ana@exemple.fr", "secret", "secret"},
                                "Veuillez remplir tous les champs obligatoires."},
                    RefusedCase{"FiveCharactersAndNoName",
                                {"", "ana@exemple.fr", "abcde", "abcde"},
                                "Veuillez remplir tous les champs obligatoires."},
                    RefusedCase{"FiveCharacters",
                                {"Ana", "ana@exemple.fr", "abcde", "abcde"},
                                "Le mot de passe doit contenir au moins 6 caractères."},
                    RefusedCase{"ConfirmationDiffers",
                                {"Ana", "ana@exemple.fr", "secret", "secrets"},
                                "Les mots de passe ne correspondent pas."}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.what); });

// Blanks around the name and e-mail are typed so that their trimming shows in the stored profile
// and the later sign-in.
TEST_F(SignupDialogTest, CreatesTheAccountAndProfileThenSignsOutAfterCompris) {
  openDialog();
  fill({"  Ana Ben  ", "  ana@exemple.fr ", "secret", "secret"});
  UiDriver::click(button(kCreate));
  // Busy while the account is being made: neither button reacts.
  EXPECT_TRUE(static_cast<corvane::ui::Button*>(button(kCreate))->isBusy());
  EXPECT_FALSE(button(kCreate)->isEnabled());
  EXPECT_FALSE(button(QStringLiteral("Annuler"))->isEnabled());

  // The account-created dialog replaces the sign-up dialog.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return UiDriver::findLabel(kCreatedTitle) != nullptr; }));
  EXPECT_EQ(dialogView(), nullptr);
  EXPECT_NE(UiDriver::findLabel(QStringLiteral("Votre compte a été créé avec succès !")), nullptr);
  // The sign-up task is ready while the account-created dialog is still on screen, before
  // "Compris" is pressed.
  EXPECT_TRUE(UiDriver::waitUntil([&] { return dialogClosed->isReady(); }));
  const QString uid = signedInUid();
  ASSERT_FALSE(uid.isEmpty());
  const QVariantMap profile = backend.storedDocument(QStringLiteral("users"), uid);
  // QVariantMap keeps its keys sorted, so this checks exactly these three keys and no others.
  EXPECT_EQ(profile.keys(), (QStringList{"createdAt", "email", "fullName"}));
  EXPECT_EQ(profile.value("email").toString(), QStringLiteral("ana@exemple.fr"));
  EXPECT_EQ(profile.value("fullName").toString(), QStringLiteral("Ana Ben"));
  EXPECT_TRUE(corvane::platform::isTimestamp(profile.value("createdAt")));

  // Neither a click outside nor Escape closes the account-created dialog.
  ModalRoute* confirmation = topRoute();
  clickOutside();
  QTest::keyClick(confirmation, Qt::Key_Escape);
  // A short wait so that a delayed close would already have happened.
  QTest::qWait(100);
  ASSERT_EQ(topRoute(), confirmation);
  // No message is shown before "Compris" is pressed.
  EXPECT_FALSE(messenger->isShowing());

  UiDriver::click(button(QStringLiteral("Compris")));
  ASSERT_TRUE(messageShown(kSignInNow));
  // After "Compris" no dialog remains and the user is signed out, while the stored profile is
  // kept.
  EXPECT_EQ(topRoute(), nullptr);
  EXPECT_TRUE(signedInUid().isEmpty());
  EXPECT_TRUE(backend.documentExists(QStringLiteral("users"), uid));
  // The account signs in as usual with the e-mail trimmed.
  EXPECT_EQ(backend.signIn(QStringLiteral("ana@exemple.fr"), QStringLiteral("secret")).uid, uid);
}

// The password is not trimmed, so six spaces count as six characters.
TEST_F(SignupDialogTest, SixBlanksPassTheLocalChecks) {
  openDialog();
  fill({"Ana", "ana@exemple.fr", "      ", "      "});
  UiDriver::click(button(kCreate));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return UiDriver::findLabel(kCreatedTitle) != nullptr; }));
  EXPECT_FALSE(signedInUid().isEmpty());
}

// A click outside while creating closes the dialog at once, yet the account and profile are still
// created and the user stays signed in, with no later dialog or message.
TEST_F(SignupDialogTest, ClickOutsideDuringCreationStillCreatesAndShowsNothingMore) {
  openDialog();
  fill({"Ana", "ana@exemple.fr", "secret", "secret"});
  UiDriver::click(button(kCreate));
  clickOutside();
  EXPECT_EQ(topRoute(), nullptr);
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    const QString uid = signedInUid();
    return !uid.isEmpty() && backend.documentExists(QStringLiteral("users"), uid);
  }));
  // The extra wait shows that nothing arrives late, not just that nothing arrived yet.
  QTest::qWait(300);
  EXPECT_EQ(topRoute(), nullptr);
  EXPECT_FALSE(messenger->isShowing());
  EXPECT_EQ(messenger->queuedCount(), 0);
  EXPECT_FALSE(signedInUid().isEmpty());
  EXPECT_EQ(backend.storedDocument(QStringLiteral("users"), signedInUid()).value("fullName"),
            QVariant(QStringLiteral("Ana")));
}

// An existing account with the same e-mail makes the service refuse; its message is shown in
// French.
TEST_F(SignupDialogTest, ServiceRefusalShowsItsMessageAndKeepsTheDialogAsTyped) {
  backend.createAccount(QStringLiteral("ana@exemple.fr"), QStringLiteral("ancien"));
  openDialog();
  fill({"Ana", "ana@exemple.fr", "secret", "secret"});
  UiDriver::click(button(kCreate));
  ASSERT_TRUE(
      messageShown(QStringLiteral("Cette adresse e-mail est déjà utilisée par un autre compte.")));
  // Waits for the button because the busy state ends only after the refusal has been handled.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return button(kCreate)->isEnabled(); }));
  EXPECT_TRUE(button(QStringLiteral("Annuler"))->isEnabled());
  EXPECT_EQ(field(QStringLiteral("Nom complet"))->text(), QStringLiteral("Ana"));
  EXPECT_EQ(field(QStringLiteral("Confirmer"))->text(), QStringLiteral("secret"));
  EXPECT_TRUE(signedInUid().isEmpty());
}

TEST_F(SignupDialogTest, AnnulerClosesAndTheNextOpeningStartsAfresh) {
  openDialog(QStringLiteral("ana@exemple.fr"));
  fill({"Ana", "autre@exemple.fr", "secret", "secret"});
  UiDriver::click(button(QStringLiteral("Annuler")));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return dialogClosed->isReady(); }));
  EXPECT_EQ(topRoute(), nullptr);

  openDialog(QStringLiteral("ana@exemple.fr"));
  EXPECT_EQ(field(QStringLiteral("Nom complet"))->text(), QString());
  EXPECT_EQ(field(QStringLiteral("Email"))->text(), QStringLiteral("ana@exemple.fr"));
  EXPECT_EQ(field(QStringLiteral("Mot de passe"))->text(), QString());
  clickOutside();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return dialogClosed->isReady(); }));
  EXPECT_TRUE(signedInUid().isEmpty());
}
