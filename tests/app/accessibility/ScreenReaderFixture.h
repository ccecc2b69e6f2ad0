#pragma once
// The whole program at 1280 × 720 over the embedded store, used as a screen-reader user uses
// it: controls found by their spoken names in the accessibility tree and run through their
// accessibility actions, texts written through the editable-text interface, what is said
// heard through the accessibility updates. Nothing is clicked or typed.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDateTime>

#include <memory>

#include "ScreenReader.h"
#include "TestBackend.h"
#include "TestClock.h"
#include "TestDesktop.h"
#include "TestFilePicker.h"
#include "UiDriver.h"
#include "desktop_ui/DesktopMainNavigation.h"
#include "main/CorvaneApp.h"
#include "platform/DocumentDatabase.h"
#include "ui/ModalRoute.h"
#include "ui/Navigator.h"

namespace corvane::test {

class ScreenReaderFixture : public testing::Test {
 protected:
  TestBackend backend;
  std::shared_ptr<TestClock> clock =
      std::make_shared<TestClock>(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
  std::shared_ptr<TestDesktop> desktop;
  std::shared_ptr<TestFilePicker> picker;
  std::unique_ptr<app::CorvaneApp> root;
  platform::AuthUser user;

  ScreenReaderFixture() {
    backend.setClock(clock);
    desktop = TestDesktop::install(backend.dataFolder() + "/Documents");
    picker = TestFilePicker::install();
  }

  void SetUp() override {
    QAccessible::setActive(true);
    heard().clear();
    previousHandler() = QAccessible::installUpdateHandler(&hear);
    // Qt sends no accessibility event while no screen reader has asked for them.
    QAccessible::setActive(true);
    root = std::make_unique<app::CorvaneApp>();
    root->resize(1280, 720);
    ASSERT_TRUE(UiDriver::showActive(root.get()));
  }
  void TearDown() override {
    root.reset();
    QAccessible::installUpdateHandler(previousHandler());
  }

  // The shell of a signed-in account, on its first section.
  void openShell() {
    user = backend.signInNewAccount(QStringLiteral("syndic@exemple.fr"), QStringLiteral("secret"));
    root->navigator()->replace(
        new app::DesktopMainNavigation({{"email", user.email}, {"uid", user.uid}}));
    ASSERT_TRUE(UiDriver::waitUntil([&] { return root->navigator()->depth() == 1; }));
  }

  // Waits for the control named `name` within reach and runs its press action.
  ::testing::AssertionResult press(const QString& name, QWidget* within = nullptr) {
    QWidget* control = nullptr;
    if (!UiDriver::waitUntil([&] { return (control = UiDriver::findAccessible(name, within)); }))
      return ::testing::AssertionFailure() << "nothing to press named " << name.toStdString();
    UiDriver::pressAccessibly(control);
    return ::testing::AssertionSuccess();
  }
  // Waits for the editable text named `name` within reach and writes `text` into it.
  ::testing::AssertionResult write(const QString& name, const QString& text,
                                   QWidget* within = nullptr) {
    QWidget* editor = nullptr;
    if (!UiDriver::waitUntil([&] { return (editor = ScreenReader::findEditor(name, within)); }))
      return ::testing::AssertionFailure() << "no editable text named " << name.toStdString();
    ScreenReader::write(editor, text);
    return ::testing::AssertionSuccess();
  }
  // Opens a chooser and picks one of its entries, both by name.
  ::testing::AssertionResult choose(const QString& chooser, const QString& entry) {
    ui::ModalRoute* under = topRoute();
    if (auto pressed = press(chooser); !pressed) return pressed;
    // The press lands a moment later, and the picker opens on top of what was there.
    ui::ModalRoute* picker = nullptr;
    if (!UiDriver::waitUntil([&] { return (picker = topRoute()) && picker != under; }))
      return ::testing::AssertionFailure() << "no picker opened by " << chooser.toStdString();
    return press(entry, picker);
  }
  // Whether a screen reader reaches something named `name` now (waiting for it a while).
  bool reaches(const QString& name) {
    return UiDriver::waitUntil([&] { return reachable(name); });
  }
  bool reachable(const QString& name) {
    for (QAccessibleInterface* node : ScreenReader::reachable())
      if (node->text(QAccessible::Name) == name) return true;
    return false;
  }
  // Whether an alert named `text` has been announced (waiting for it a while).
  bool announced(const QString& text) {
    return UiDriver::waitUntil([&] { return heard().contains(text); });
  }

  ui::ModalRoute* topRoute() { return ui::ModalRoute::topmostOver(root->navigator()); }
  bool noRouteOpen() {
    return UiDriver::waitUntil([&] { return topRoute() == nullptr; });
  }
  QList<platform::DocumentSnapshot> stored(const QString& collection) {
    return await(backend.unrestricted().runQuery(platform::Query{collection, {}, std::nullopt}))
        .documents;
  }

  // The names of the alerts announced so far.
  static QStringList& heard() {
    static QStringList names;
    return names;
  }

 private:
  static QAccessible::UpdateHandler& previousHandler() {
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
  }
  static void hear(QAccessibleEvent* event) {
    if (event->type() != QAccessible::Alert) return;
    if (QAccessibleInterface* said = event->accessibleInterface())
      heard().append(said->text(QAccessible::Name));
  }
};

}  // namespace corvane::test
