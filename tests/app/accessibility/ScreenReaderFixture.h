#pragma once
// The whole program at 1280 × 720 over the embedded store, used as a screen-reader user uses
// it: controls found by their spoken names in the accessibility tree and run through their
// accessibility actions, texts written through the editable-text interface, what is said
// heard through the accessibility updates. Nothing is clicked or typed.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDateTime>
#include <QPointer>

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
    ScreenReader::listen();
    ScreenReader::clearHeard();
    root = std::make_unique<app::CorvaneApp>();
    root->resize(1280, 720);
    ASSERT_TRUE(UiDriver::showActive(root.get()));
  }
  void TearDown() override { root.reset(); }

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
  // Waits for the editable text named `name` within reach, until it is available (a screen
  // reader says when it is dimmed), and writes `text` into it.
  ::testing::AssertionResult write(const QString& name, const QString& text,
                                   QWidget* within = nullptr) {
    QWidget* editor = nullptr;
    if (!UiDriver::waitUntil([&] {
          editor = ScreenReader::findEditor(name, within);
          return editor && !QAccessible::queryAccessibleInterface(editor)->state().disabled;
        }))
      return ::testing::AssertionFailure() << "no editable text named " << name.toStdString();
    ScreenReader::write(editor, text);
    return ::testing::AssertionSuccess();
  }
  // Opens a chooser and picks one of its entries, both by name: the entry is looked for in the
  // picker that the press opens over the chooser's own route, once that picker is on top, and
  // the pick is done when the picker has closed.
  ::testing::AssertionResult choose(const QString& chooser, const QString& entry) {
    QWidget* control = nullptr;
    if (!UiDriver::waitUntil([&] { return (control = UiDriver::findAccessible(chooser)); }))
      return ::testing::AssertionFailure() << "no chooser named " << chooser.toStdString();
    const ui::ModalRoute* under = ui::ModalRoute::of(control);
    UiDriver::pressAccessibly(control);
    ui::ModalRoute* opened = nullptr;
    if (!UiDriver::waitUntil([&] { return (opened = topRoute()) && opened != under; }))
      return ::testing::AssertionFailure() << "no picker opened by " << chooser.toStdString();
    const QPointer<ui::ModalRoute> picker = opened;
    if (auto pressed = press(entry, picker); !pressed) return pressed;
    // The choice is made as the picker closes.
    if (!UiDriver::waitUntil([&] { return !picker || !picker->isOpen(); }))
      return ::testing::AssertionFailure() << entry.toStdString() << " left its picker open";
    return ::testing::AssertionSuccess();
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
    return UiDriver::waitUntil([&] { return ScreenReader::heard().contains(text); });
  }

  ui::ModalRoute* topRoute() { return ui::ModalRoute::topmostOver(root->navigator()); }
  bool noRouteOpen() {
    return UiDriver::waitUntil([&] { return topRoute() == nullptr; });
  }
  QList<platform::DocumentSnapshot> stored(const QString& collection) {
    return await(backend.unrestricted().runQuery(platform::Query{collection, {}, std::nullopt}))
        .documents;
  }
};

}  // namespace corvane::test
