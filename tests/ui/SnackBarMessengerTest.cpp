/*
 * Exercises the per-page snack bar messenger found through SnackBarMessenger::of: its placement at
 * the page bottom, queuing with per-message durations, action buttons, background colours, staying
 * above modal dialogs, and a lifetime tied to the page. Each test gets a fixture that pushes one
 * page onto a navigator inside a shown 500x400 root, so every messenger lookup resolves through
 * that page.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include "UiDriver.h"
#include "ui/KitTheme.h"
#include "ui/ModalDialog.h"
#include "ui/Navigator.h"
#include "ui/SnackBarMessenger.h"

using namespace std::chrono_literals;
using corvane::test::UiDriver;
using corvane::ui::ModalDialog;
using corvane::ui::Navigator;
using corvane::ui::SnackBar;
using corvane::ui::SnackBarMessenger;

namespace {

struct SnackBarFixture : testing::Test {
  QWidget root;
  // The navigator is owned by root through its parent, while page is created without a parent and
  // handed to the navigator by push in the constructor.
  Navigator* navigator = new Navigator(&root);
  QWidget* page = new QWidget();

  SnackBarFixture() {
    root.resize(500, 400);
    navigator->push(page);
    root.show();
  }

  // The messenger is looked up anew on each call rather than cached in the fixture.
  SnackBarMessenger* messenger() { return SnackBarMessenger::of(page); }
};

}  // namespace

TEST_F(SnackBarFixture, ShowsTheMessageAcrossTheBottomOfThePage) {
  messenger()->show(SnackBar("Paramètres enregistrés"));
  QLabel* text = UiDriver::findLabel("Paramètres enregistrés");
  ASSERT_NE(text, nullptr);
  QWidget* view = messenger()->currentView();
  // QRect::bottom() is top + height - 1, so a view flush with the bottom of a 400-pixel page ends
  // at 399.
  EXPECT_EQ(view->geometry().bottom(), page->height() - 1);
  EXPECT_EQ(view->width(), page->width());
}

TEST_F(SnackBarFixture, QueuesMessagesAndShowsEachForItsDuration) {
  messenger()->show(SnackBar("first").withDuration(80ms));
  messenger()->show(SnackBar("second").withDuration(80ms));
  // While the first message shows, the second waits in the queue and has no label yet.
  EXPECT_EQ(messenger()->currentText(), "first");
  EXPECT_EQ(messenger()->queuedCount(), 1);
  EXPECT_EQ(UiDriver::findLabel("second"), nullptr);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return messenger()->currentText() == "second"; }));
  // When each 80 ms duration runs out, the next message takes over; once the queue is empty,
  // nothing is showing.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return !messenger()->isShowing(); }));
  EXPECT_EQ(UiDriver::findLabel("second"), nullptr);
}

TEST_F(SnackBarFixture, ActionRunsItsCallbackAndClosesTheMessage) {
  int opened = 0;
  messenger()->show(SnackBar("Reçu PDF généré avec succès!")
                        .withBackground(QColor(0x4CAF50))
                        .withDuration(5000ms)
                        .withAction("OUVRIR", [&] { ++opened; }));
  QAbstractButton* action = UiDriver::findButton("OUVRIR");
  ASSERT_NE(action, nullptr);
  UiDriver::click(action);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(messenger()->isShowing());
}

TEST_F(SnackBarFixture, PaintsTheGivenBackgroundOrTheDefaultOne) {
  struct Case {
    QColor background;
    QColor expected;
  };
  const Case cases[] = {{QColor(0xF44336), QColor(0xF44336)},
                        {QColor(), corvane::ui::KitTheme::current().snackBarBackground}};
  for (const Case& c : cases) {
    // Clearing drops what the previous case left, so the new message shows at once instead of
    // queuing behind it.
    messenger()->clear();
    messenger()->show(SnackBar("message").withBackground(c.background));
    QWidget* view = messenger()->currentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->grab().toImage().pixelColor(2, 2), c.expected);
  }
}

TEST_F(SnackBarFixture, AMessageShowsAboveOpenDialogsWithItsActionPressable) {
  // Opened before and after the message: either way the message stays on top.
  struct Case {
    bool dialogFirst;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    messenger()->clear();
    int pressed = 0;
    auto* content = new QLabel("form");
    const auto showMessage = [&] {
      messenger()->show(
          SnackBar("Veuillez remplir tous les champs obligatoires.").withAction("OUVRIR", [&] {
            ++pressed;
          }));
    };
    if (!c.dialogFirst) showMessage();
    ModalDialog* dialog = ModalDialog::open(page, content);
    if (c.dialogFirst) showMessage();
    EXPECT_EQ(SnackBarMessenger::of(content), messenger());
    QWidget* view = messenger()->currentView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    // Maps the view's centre into navigator coordinates so childAt returns the topmost widget
    // there; a dialog covering the message would be returned instead.
    const QPoint centre = view->mapTo(navigator, view->rect().center());
    QWidget* atCentre = navigator->childAt(centre);
    EXPECT_TRUE(atCentre == view || view->isAncestorOf(atCentre));
    UiDriver::click(UiDriver::findButton("OUVRIR"));
    EXPECT_EQ(pressed, 1);
    // Pressing the message's action must not close the dialog underneath.
    EXPECT_TRUE(dialog->isOpen());
    dialog->close();
  }
}

TEST_F(SnackBarFixture, EachPageHasItsOwnMessengerGoneWithThePage) {
  QPointer<SnackBarMessenger> first = messenger();
  messenger()->show(SnackBar("on the first page"));
  auto* second = new QWidget();
  navigator->pushAndRemoveAll(second);
  EXPECT_NE(SnackBarMessenger::of(second), first.data());
  // Runs the pending deferred deletions, so a messenger deleted along with the removed page turns
  // the QPointer null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(UiDriver::findLabel("on the first page"), nullptr);
}
