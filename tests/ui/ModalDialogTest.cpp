/*
 * Exercises ModalDialog, BottomSheet and ProgressDialog over a page in a Navigator: answers
 * awaited with QCoro, a barrier that covers the navigator and swallows clicks, dismissal by a
 * click outside or Escape only when allowed, focus trapped in the content, sizing, and dialogs
 * opened with no navigator. A button lies under the point where the barrier is clicked, so any
 * click leaking through shows in its counter.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "UiDriver.h"
#include "ui/BottomSheet.h"
#include "ui/ModalDialog.h"
#include "ui/Navigator.h"
#include "ui/ProgressDialog.h"

using corvane::test::UiDriver;
using corvane::ui::BottomSheet;
using corvane::ui::BottomSheetOptions;
using corvane::ui::DialogOptions;
using corvane::ui::ModalDialog;
using corvane::ui::ModalRoute;
using corvane::ui::Navigator;
using corvane::ui::ProgressDialog;

namespace {

// Filled by awaitAnswer; an invalid answer means the route was dismissed or destroyed.
struct Awaited {
  bool done = false;
  QVariant answer;
};

// How a screen waits for a dialog: co_await its answer.
QCoro::Task<> awaitAnswer(ModalRoute* route, Awaited* out) {
  // Suspends until the route answers; done is set only once the coroutine resumes.
  out->answer = co_await route->answer();
  out->done = true;
}

struct DialogFixture : testing::Test {
  QWidget root;
  Navigator* navigator = new Navigator(&root);
  QWidget* page = new QWidget();
  QPushButton* underneath = new QPushButton("Sous le dialogue", page);
  int underneathClicks = 0;

  DialogFixture() {
    root.resize(800, 600);
    navigator->push(page);
    QObject::connect(underneath, &QPushButton::clicked, [this] { ++underneathClicks; });
    // Puts the button under (20, 20), the point the barrier tests click.
    underneath->setGeometry(10, 10, 150, 40);
    UiDriver::showActive(&root);
  }

  // Fixed 300 × 200 content with two line edits, enough to check centring and Tab wrap-around.
  static QWidget* form() {
    auto* content = new QWidget();
    content->setFixedSize(300, 200);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new QLineEdit());
    layout->addWidget(new QLineEdit());
    return content;
  }
};

}  // namespace

TEST_F(DialogFixture, CallerAwaitsTheAnswerGivenWhenClosedFromCode) {
  ModalDialog* dialog = ModalDialog::open(page, form());
  Awaited result;
  // task keeps the coroutine alive; result.done stays false until close() supplies the answer.
  auto task = awaitAnswer(dialog, &result);
  EXPECT_FALSE(result.done);
  dialog->close(QStringLiteral("yes"));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return result.done; }));
  EXPECT_EQ(result.answer, QVariant(QStringLiteral("yes")));
}

TEST_F(DialogFixture, ContentIsCentredOverABarrierCoveringTheWindow) {
  QWidget* content = form();
  ModalDialog* dialog = ModalDialog::open(page, content);
  EXPECT_EQ(dialog->geometry(), navigator->rect());
  EXPECT_EQ(content->geometry().center(), dialog->rect().center());
}

TEST_F(DialogFixture, ClickOnTheBarrierDismissesOnlyADismissibleDialog) {
  struct Case {
    bool dismissible;
    bool closedAfterClick;
  };
  // Each case opens a fresh dialog; a non-dismissible one is closed from code so the next case
  // starts with none open.
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    ModalDialog* dialog = ModalDialog::open(page, form(), DialogOptions{c.dismissible});
    Awaited result;
    auto task = awaitAnswer(dialog, &result);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(20, 20));  // over the page's button
    EXPECT_EQ(!dialog->isOpen(), c.closedAfterClick);
    EXPECT_EQ(underneathClicks, 0);
    if (c.closedAfterClick) {
      ASSERT_TRUE(UiDriver::waitUntil([&] { return result.done; }));
      EXPECT_FALSE(result.answer.isValid());  // dismissed: no answer
    } else {
      dialog->close();
    }
  }
}

TEST_F(DialogFixture, ClickInsideTheContentKeepsTheDialogOpen) {
  QWidget* content = form();
  ModalDialog* dialog = ModalDialog::open(page, content);
  QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(dialog->isOpen());
}

TEST_F(DialogFixture, EscapeDismissesLikeAClickOutside) {
  ModalDialog* dialog = ModalDialog::open(page, form());
  // Escape goes to whatever has focus, which opening the dialog moved inside it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isOpen());
  ModalDialog* locked = ModalDialog::open(page, form(), DialogOptions{false});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(locked->isOpen());
}

TEST_F(DialogFixture, KeyboardFocusStartsAndStaysInsideTheDialog) {
  underneath->setFocus();
  QWidget* content = form();
  ModalDialog::open(page, content);
  const auto edits = content->findChildren<QLineEdit*>();
  // Opening moves focus off the page's button onto the first field.
  EXPECT_EQ(QApplication::focusWidget(), edits[0]);
  QTest::keyClick(edits[0], Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), edits[1]);
  QTest::keyClick(edits[1], Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), edits[0]);  // back round, never to the page
}

TEST_F(DialogFixture, ProgressDialogCannotBeDismissedAndClosesByPoppingTheNavigator) {
  // Neither a barrier click nor Escape closes it; only popping the navigator does, which closes
  // the dialog and leaves the single page, depth 1.
  ProgressDialog* progress = ProgressDialog::open(page);
  QTest::mouseClick(progress, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::keyClick(progress, Qt::Key_Escape);
  EXPECT_TRUE(progress->isOpen());
  EXPECT_EQ(underneathClicks, 0);
  EXPECT_EQ(progress->content()->geometry().center(), progress->rect().center());
  EXPECT_TRUE(Navigator::of(page)->pop());
  EXPECT_FALSE(progress->isOpen());
  EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(DialogFixture, DestroyingAnOpenRouteStillFinishesItsAnswer) {
  ModalDialog* dialog = ModalDialog::open(page, form());
  Awaited result;
  auto task = awaitAnswer(dialog, &result);
  // Deleting the open dialog must still finish its answer, invalid, so an awaiting caller is not
  // left suspended.
  delete dialog;
  ASSERT_TRUE(UiDriver::waitUntil([&] { return result.done; }));
  EXPECT_FALSE(result.answer.isValid());
}

TEST_F(DialogFixture, BottomSheetRisesFromTheBottomAtItsShareOfTheHeight) {
  auto* content = new QLabel("Ajouter un paiement");
  BottomSheetOptions options;
  options.heightFactor = 0.8;
  BottomSheet* sheet = BottomSheet::open(page, content, options);
  const QRect area = content->geometry();
  // The content sits flush with the sheet's bottom edge.
  EXPECT_EQ(area.bottom(), sheet->rect().bottom());
  EXPECT_EQ(area.width(), 640);             // never wider than a readable column
  EXPECT_NEAR(area.height() + 22, 480, 1);  // 80 % of 600, with the handle above the content
  // (5, 5) lies above the sheet's content, on the barrier, so the sheet is dismissed.
  QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(sheet->isOpen());
}

TEST_F(DialogFixture, DialogWithoutANavigatorCoversItsWindow) {
  QWidget window;
  window.resize(300, 200);
  auto* inside = new QWidget(&window);
  window.show();
  // Without a navigator the dialog is reparented to the top-level window and keeps covering it
  // after a resize.
  ModalDialog* dialog = ModalDialog::open(inside, form());
  EXPECT_EQ(dialog->parentWidget(), &window);
  EXPECT_EQ(dialog->geometry(), window.rect());
  window.resize(500, 400);
  EXPECT_EQ(dialog->geometry(), window.rect());
}
