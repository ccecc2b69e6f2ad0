#include "main/CorvaneApp.h"

#include <QApplication>

#include "main/LoginScreen.h"
#include "theme/AppTheme.h"
#include "ui/Navigator.h"

namespace corvane::app {

CorvaneApp::CorvaneApp(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Corvane"));
  if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
    AppTheme::darkTheme().applyTo(*application);
  _navigator = new ui::Navigator(this);
  _navigator->push(new LoginScreen());
}

}  // namespace corvane::app
