#include "main/SignupDialog.h"

namespace corvane::app {

QCoro::Task<> showSignupDialog(QWidget*, const QString&, QPointer<ui::SnackBarMessenger>) {
  co_return;
}

}  // namespace corvane::app
