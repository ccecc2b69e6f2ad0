// The whole way through the sign-in page: "Créer un compte", the dialog, back to the sign-in page.

#include <gtest/gtest.h>

#include <memory>

#include "TestBackend.h"
#include "UiDriver.h"
#include "local/LocalAuthentication.h"
#include "main/CorvaneApp.h"
#include "main/LoginScreen.h"
#include "main/SignupDialogView.h"
#include "ui/ModalRoute.h"
#include "ui/Navigator.h"
#include "ui/SnackBarMessenger.h"
#include "ui/TextField.h"

using corvane::app::CorvaneApp;
using corvane::app::LoginScreen;
using corvane::app::SignupDialogView;
using corvane::test::TestBackend;
using corvane::test::UiDriver;
using corvane::ui::ModalRoute;
using corvane::ui::TextField;

namespace {

// A field is found by its line edit's accessible name, which carries the caption; null when none
// matches.
TextField* fieldCaptioned(QWidget* root, const QString& caption) {
  for (TextField* field : root->findChildren<TextField*>()) {
    if (field->lineEdit()->accessibleName() == caption) return field;
  }
  return nullptr;
}

}  // namespace

// Runs on the real application root rather than a stand-alone sign-in page, so the navigator and
// messenger are the app's own.
TEST(SignupFromLoginScreenTest, CreatesTheAccountAndComesBackToTheSignInPageSignedOut) {
  TestBackend backend;
  auto root = std::make_unique<CorvaneApp>();
  root->resize(1280, 720);
  ASSERT_TRUE(UiDriver::showActive(root.get()));
  auto* loginPage = qobject_cast<LoginScreen*>(root->navigator()->currentPage());
  ASSERT_NE(loginPage, nullptr);
  TextField* loginEmail = UiDriver::findField(QStringLiteral("Email"), loginPage);
  // Blanks around the e-mail in the sign-in field, which the dialog receives trimmed.
  UiDriver::type(loginEmail, QStringLiteral("  ana@exemple.fr  "));

  // The link's two texts together name the button.
  UiDriver::click(
      UiDriver::findButton(QStringLiteral("Pas encore de compte ? Créer un compte"), root.get()));
  ModalRoute* route = ModalRoute::topmostOver(root->navigator());
  ASSERT_NE(route, nullptr);
  auto* dialog = qobject_cast<SignupDialogView*>(route->content());
  ASSERT_NE(dialog, nullptr);
  // A 1280-wide window gives the wide layout.
  EXPECT_TRUE(dialog->isWide());
  EXPECT_EQ(fieldCaptioned(dialog, QStringLiteral("Email"))->text(),
            QStringLiteral("ana@exemple.fr"));
  UiDriver::type(fieldCaptioned(dialog, QStringLiteral("Nom complet")), QStringLiteral("Ana"));
  UiDriver::type(fieldCaptioned(dialog, QStringLiteral("Mot de passe")), QStringLiteral("secret"));
  UiDriver::type(fieldCaptioned(dialog, QStringLiteral("Confirmer")), QStringLiteral("secret"));
  UiDriver::click(UiDriver::findButton(QStringLiteral("Créer mon compte"), route));

  // Waits for the account-created dialog, found by its "Compris" button.
  ASSERT_TRUE(UiDriver::waitUntil(
      [&] { return UiDriver::findButton(QStringLiteral("Compris"), root.get()) != nullptr; }));
  UiDriver::click(UiDriver::findButton(QStringLiteral("Compris"), root.get()));
  // The message is looked for on the login page's messenger, where the flow reports back.
  auto* messenger = corvane::ui::SnackBarMessenger::of(loginPage);
  ASSERT_TRUE(UiDriver::waitUntil([&] {
    return messenger->currentText() == QStringLiteral("Compte créé. Veuillez vous connecter.");
  }));
  EXPECT_EQ(root->navigator()->currentPage(), loginPage);
  // Depth 1 means only the sign-in page is left in the navigator.
  EXPECT_EQ(root->navigator()->depth(), 1);
  // The sign-in field keeps its untrimmed text; only the dialog's copy was trimmed.
  EXPECT_EQ(loginEmail->text(), QStringLiteral("  ana@exemple.fr  "));
  // After "Compris" nobody is signed in.
  EXPECT_FALSE(backend.auth().currentUser().has_value());
}
