#pragma once
// A signed-in account with a profile document, and the settings section shown in a window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include "TestBackend.h"
#include "UiDriver.h"
#include "platform/Value.h"
#include "settings_page/DesktopParametresScreen.h"
#include "theme/AppTheme.h"

namespace corvane::test {

class SettingsFixture : public testing::Test {
 protected:
  TestBackend backend;
  platform::AuthUser account;
  QWidget window;
  QVBoxLayout* windowLayout = new QVBoxLayout(&window);
  app::DesktopParametresScreen* screen = nullptr;

  SettingsFixture() {
    app::AppTheme::darkTheme().applyTo(*qApp);
    account =
        backend.signInNewAccount(QStringLiteral("syndic@exemple.fr"), QStringLiteral("secret"));
    window.resize(1100, 800);
  }

  void storeProfile(const QVariantMap& extra = {}) {
    QVariantMap profile{{QStringLiteral("email"), account.email},
                        {QStringLiteral("fullName"), QStringLiteral("Ana Ben")},
                        {QStringLiteral("createdAt"), platform::serverTimestamp()}};
    profile.insert(extra);
    await(backend.unrestricted().set(QStringLiteral("users"), account.uid, profile,
                                     platform::SetMode::Replace));
  }

  QVariantMap storedProfile() {
    return backend.storedDocument(QStringLiteral("users"), account.uid);
  }

  void showSection(const QVariantMap& userData) {
    screen = new app::DesktopParametresScreen(userData);
    windowLayout->addWidget(screen);
    UiDriver::showActive(&window);
    waitForTheInitialLoad();
  }

  // The page's load is not waited for and replaces whatever was typed before it lands; a read
  // queued behind it on the same store, then the events already posted, let it land first.
  void waitForTheInitialLoad() {
    try {
      await(backend.database().get(QStringLiteral("users"), account.uid));
    } catch (const platform::CloudError&) {
      // Signed out: the page's own read was refused the same way, and already answered.
    }
    QCoreApplication::processEvents();
  }

  void showSection() { showSection({{QStringLiteral("email"), account.email}}); }
};

}  // namespace corvane::test
