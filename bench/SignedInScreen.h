#pragma once
// Where every benchmark of a real screen starts: the dark theme, a fixed "now", one user signed
// in on the embedded store of `backend`, and the screen in a window of the shell's size.

#include <QApplication>
#include <QDateTime>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "TestBackend.h"
#include "TestClock.h"
#include "UiDriver.h"
#include "theme/AppTheme.h"

namespace corvane::bench {

inline platform::AuthUser signInBenchUser(test::TestBackend& backend, const QDateTime& now) {
  app::AppTheme::darkTheme().applyTo(*qApp);
  backend.setClock(std::make_shared<test::TestClock>(now));
  return backend.signInNewAccount(QStringLiteral("bench@exemple.fr"), QStringLiteral("secret"));
}

// A new `Screen` filling `window` at 1280 × 720, shown and active, as the shell shows a section.
template <typename Screen>
Screen* showFilling(QWidget& window) {
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* screen = new Screen();
  layout->addWidget(screen);
  window.resize(1280, 720);
  test::UiDriver::showActive(&window);
  return screen;
}

}  // namespace corvane::bench
