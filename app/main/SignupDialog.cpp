#include "main/SignupDialog.h"

#include <qcoro/qcorofuture.h>

#include "main/SignupDialogView.h"
#include "main/UserProfileDocument.h"
#include "records/ErrorText.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"
#include "theme/AppPalette.h"
#include "ui/AlertDialog.h"
#include "ui/ModalDialog.h"
#include "ui/SnackBarMessenger.h"

namespace corvane::app {

namespace {

const QString kCompris = QStringLiteral("Compris");

void say(const QPointer<ui::SnackBarMessenger>& messenger, const QString& text) {
  if (messenger) messenger->show(ui::SnackBar(text));
}

QCoro::Task<> signOutQuietly() {
  try {
    co_await services().auth->signOut();
  } catch (const std::exception&) {
    // The account exists either way; the user is asked to sign in next.
  }
}

// The account-created dialog; only "Compris" closes it. Then the new account is signed out so
// that the user signs in as usual.
QCoro::Task<> confirmCreation(QPointer<QWidget> loginPage,
                              QPointer<ui::SnackBarMessenger> messenger) {
  if (!loginPage) co_return;
  auto* content = new ui::AlertDialog(QStringLiteral("Compte créé avec succès !"),
                                      QStringLiteral("Votre compte a été créé avec succès !"));
  content->setBackground(AppPalette::surface());
  content->addAction(kCompris, ui::ButtonStyle::filled(), kCompris);
  ui::ModalDialog* confirmation =
      ui::ModalDialog::open(loginPage, content, ui::DialogOptions(false));
  const QVariant answer = co_await confirmation->answer();
  if (answer != kCompris) co_return;  // the page went away with its dialog
  co_await signOutQuietly();
  say(messenger, QStringLiteral("Compte créé. Veuillez vous connecter."));
}

QCoro::Task<> submitSignup(QPointer<SignupDialogView> view, QPointer<ui::ModalRoute> dialog,
                           QPointer<QWidget> loginPage, QPointer<ui::SnackBarMessenger> messenger) {
  const SignupEntry entry = view->entry();
  if (const auto failure = entry.localCheckFailure()) {
    say(messenger, *failure);
    co_return;
  }
  view->setBusy(true);
  // A click outside may close the dialog while the account is being created.
  const auto stillShown = [&] { return view && dialog && dialog->isOpen(); };
  try {
    const platform::AuthUser user =
        co_await services().auth->createUserWithEmailAndPassword(entry.email, entry.password);
    co_await services()
        .database->collection(collections::kUsers)
        .doc(user.uid)
        .set(UserProfileDocument::newProfile(entry.email, entry.name), platform::SetMode::Replace);
    if (!stillShown()) co_return;
    dialog->close();
    co_await confirmCreation(loginPage, messenger);
  } catch (const platform::AuthError& error) {
    say(messenger, error.message().isEmpty() ? QStringLiteral("Erreur") : error.message());
  } catch (const std::exception& error) {
    say(messenger, QStringLiteral("Erreur: ") + errorText(error));
  }
  if (stillShown()) view->setBusy(false);
}

}  // namespace

QCoro::Task<> showSignupDialog(QWidget* loginPage, const QString& email,
                               QPointer<ui::SnackBarMessenger> messenger) {
  auto* view = new SignupDialogView(email);
  ui::ModalDialog* dialog =
      ui::ModalDialog::open(loginPage, view, SignupDialogView::dialogOptions());
  QObject::connect(view, &SignupDialogView::cancelRequested, dialog, [dialog] { dialog->close(); });
  QObject::connect(view, &SignupDialogView::submitRequested, view,
                   [view, dialog, page = QPointer<QWidget>(loginPage), messenger] {
                     // Runs on by itself: it outlives the dialog when a click outside closes it.
                     (void)submitSignup(view, dialog, page, messenger);
                   });
  co_await dialog->answer();
}

}  // namespace corvane::app
