#pragma once
// Where every benchmark of a real screen starts: the dark theme, a fixed "now" and one user
// signed in on the embedded store of `backend`.

#include <QApplication>
#include <QDateTime>

#include <memory>

#include "TestBackend.h"
#include "TestClock.h"
#include "theme/AppTheme.h"

namespace corvane::bench {

inline platform::AuthUser signInBenchUser(test::TestBackend& backend, const QDateTime& now) {
  app::AppTheme::darkTheme().applyTo(*qApp);
  backend.setClock(std::make_shared<test::TestClock>(now));
  const QString email = QStringLiteral("bench@exemple.fr");
  const QString password = QStringLiteral("secret");
  backend.createAccount(email, password);
  return backend.signIn(email, password);
}

}  // namespace corvane::bench
