#pragma once
// The sign-up dialog, opened over the sign-in page by "Créer un compte".

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>

class QWidget;

namespace corvane::ui {
class SnackBarMessenger;
}

namespace corvane::app {

// Shows the dialog over `loginPage` with the e-mail field pre-filled with `email` (already
// trimmed); every message goes through `messenger`, the sign-in page's. Completes when the
// dialog has been closed, by any means.
QCoro::Task<> showSignupDialog(QWidget* loginPage, const QString& email,
                               QPointer<ui::SnackBarMessenger> messenger);

}  // namespace corvane::app
