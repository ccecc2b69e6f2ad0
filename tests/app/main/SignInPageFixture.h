#pragma once
// A root application object at 1280 × 720 over a fresh embedded backend, showing the sign-in
// page, with the steps a user takes on it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <memory>

#include "TestBackend.h"
#include "UiDriver.h"
#include "desktop_ui/DesktopMainNavigation.h"
#include "main/CorvaneApp.h"
#include "main/LoginScreen.h"
#include "ui/Navigator.h"
#include "ui/TextField.h"

namespace corvane::app {

class SignInPageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::make_unique<CorvaneApp>();
    root_->resize(1280, 720);
    ASSERT_TRUE(test::UiDriver::showActive(root_.get()));
  }

  ui::Navigator* navigator() const { return root_->navigator(); }
  LoginScreen* loginPage() const { return qobject_cast<LoginScreen*>(navigator()->currentPage()); }
  DesktopMainNavigation* shell() const {
    return qobject_cast<DesktopMainNavigation*>(navigator()->currentPage());
  }
  ui::TextField* field(const QString& label) const {
    return test::UiDriver::findField(label, root_.get());
  }
  QAbstractButton* button(const QString& text) const {
    return test::UiDriver::findButton(text, root_.get());
  }

  void typeCredentials(const QString& email, const QString& password) {
    test::UiDriver::type(field("Email"), email);
    test::UiDriver::type(field("Mot de passe"), password);
  }
  // Once the sign-in page has become the shell and the sign-in page is gone from the stack.
  bool waitForShell() {
    return test::UiDriver::waitUntil([&] { return shell() && navigator()->depth() == 1; });
  }
  bool waitUntilIdle() {
    return test::UiDriver::waitUntil([&] { return loginPage() && !loginPage()->isLoading(); });
  }
  bool showsText(const QString& text) const {
    return test::UiDriver::findLabel(text, root_.get()) != nullptr;
  }

  test::TestBackend backend_;  // outlives the screens
  std::unique_ptr<CorvaneApp> root_;
};

}  // namespace corvane::app
