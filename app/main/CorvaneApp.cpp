/*
 * Builds the root widget: it applies the dark theme when the application is a QApplication, starts
 * the page stack on a sign-in page, and goes back to a fresh sign-in page when the accounts
 * service ends the session.
 */
#include "main/CorvaneApp.h"

#include <QApplication>

#include "main/LoginScreen.h"
#include "services/AppServices.h"
#include "theme/AppTheme.h"
#include "ui/Navigator.h"

namespace corvane::app {

CorvaneApp::CorvaneApp(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Corvane"));
  if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
    AppTheme::darkTheme().applyTo(*application);
  _navigator = new ui::Navigator(this);
  _navigator->push(new LoginScreen());
  if (const auto& auth = services().auth) auth->onSessionEnded(this, [this] { _returnToSignIn(); });
}

void CorvaneApp::_returnToSignIn() {
  // When a sign-in page is already on top, nothing happens, so repeated session ends do not stack
  // more copies.
  if (!qobject_cast<LoginScreen*>(_navigator->currentPage()))
    _navigator->pushAndRemoveAll(new LoginScreen());
}

}  // namespace corvane::app
