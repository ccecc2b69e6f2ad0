/*
 * Checks the Navigator's page stack: only the top page shows and fills the root, pop, replace and
 * pushAndRemoveAll delete the pages they remove, the last page cannot be popped, and dialogs are
 * found, closed and dismissed along with pages. Removed widgets are deleted later, so tests flush
 * deferred deletes before checking their QPointers.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include "UiDriver.h"
#include "ui/ModalDialog.h"
#include "ui/Navigator.h"

using corvane::test::UiDriver;
using corvane::ui::ModalDialog;
using corvane::ui::Navigator;

namespace {

struct NavigatorFixture : testing::Test {
  QWidget root;
  Navigator* navigator = new Navigator(&root);

  NavigatorFixture() {
    root.resize(400, 300);
    root.show();
  }

  // Each page carries a QLabel with its text so findLabel can tell which page is shown.
  static QWidget* page(const QString& text) {
    auto* page = new QWidget();
    new QLabel(text, page);
    return page;
  }

  // Runs pending deleteLater calls so QPointers to removed widgets read null.
  static void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

}  // namespace

TEST_F(NavigatorFixture, ShowsOnlyTheTopPageFillingTheRoot) {
  QWidget* first = page("one");
  QWidget* second = page("two");
  navigator->push(first);
  navigator->push(second);
  EXPECT_EQ(navigator->currentPage(), second);
  EXPECT_EQ(navigator->depth(), 2);
  EXPECT_TRUE(second->isVisible());
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(second->size(), root.size());
  EXPECT_NE(UiDriver::findLabel("two"), nullptr);
  // The hidden page's label must not be found.
  EXPECT_EQ(UiDriver::findLabel("one"), nullptr);
}

TEST_F(NavigatorFixture, PopRemovesAndDeletesTheTopPageButNeverTheLastOne) {
  QPointer<QWidget> first = page("one");
  QPointer<QWidget> second = page("two");
  navigator->push(first);
  navigator->push(second);
  EXPECT_TRUE(navigator->pop());
  EXPECT_EQ(navigator->currentPage(), first);
  EXPECT_TRUE(first->isVisible());
  flushDeletes();
  EXPECT_TRUE(second.isNull());
  // With one page left, pop returns false and keeps it.
  EXPECT_FALSE(navigator->pop());
  EXPECT_EQ(navigator->currentPage(), first);
}

TEST_F(NavigatorFixture, ReplaceTakesTheCurrentPagesPlace) {
  QPointer<QWidget> bottom = page("bottom");
  QPointer<QWidget> login = page("login");
  QWidget* shell = page("shell");
  navigator->push(bottom);
  navigator->push(login);
  navigator->replace(shell);
  flushDeletes();
  EXPECT_TRUE(login.isNull());
  // replace swaps only the top: depth stays 2 and popping reveals the page that was under the
  // removed login.
  EXPECT_EQ(navigator->depth(), 2);
  EXPECT_EQ(navigator->currentPage(), shell);
  EXPECT_TRUE(navigator->pop());
  EXPECT_EQ(navigator->currentPage(), bottom);
}

TEST_F(NavigatorFixture, PushAndRemoveAllLeavesOnlyTheNewPage) {
  QPointer<QWidget> a = page("a");
  QPointer<QWidget> b = page("b");
  navigator->push(a);
  navigator->push(b);
  QWidget* fresh = page("fresh");
  navigator->pushAndRemoveAll(fresh);
  flushDeletes();
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(b.isNull());
  EXPECT_EQ(navigator->depth(), 1);
  EXPECT_FALSE(navigator->pop());  // there is no way back
  EXPECT_EQ(navigator->currentPage(), fresh);
}

TEST_F(NavigatorFixture, OfFindsTheNavigatorFromDeepInAPageOrADialog) {
  QWidget* shown = page("p");
  auto* inner = new QWidget(new QWidget(shown));
  navigator->push(shown);
  // of and pageOf walk up from a widget nested two levels inside the page.
  EXPECT_EQ(Navigator::of(inner), navigator);
  EXPECT_EQ(Navigator::pageOf(inner), shown);
  auto* content = new QLabel("dialog");
  ModalDialog::open(inner, content);
  // Content of a dialog opened over the page resolves to the same navigator and page; a widget
  // outside any navigator gives null.
  EXPECT_EQ(Navigator::of(content), navigator);
  EXPECT_EQ(Navigator::pageOf(content), shown);
  QWidget stray;
  EXPECT_EQ(Navigator::of(&stray), nullptr);
}

TEST_F(NavigatorFixture, PopClosesTheTopmostDialogBeforeAnyPage) {
  navigator->push(page("a"));
  navigator->push(page("b"));
  auto* dialog = ModalDialog::open(navigator->currentPage(), new QLabel("d"));
  // pop hands 7 to the topmost dialog as its answer and leaves both pages in place.
  EXPECT_TRUE(navigator->pop(QVariant(7)));
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_EQ(dialog->answer().result(), QVariant(7));
  EXPECT_EQ(navigator->depth(), 2);
}

TEST_F(NavigatorFixture, RemovingAPageDismissesTheDialogsOpenedOverIt) {
  navigator->push(page("login"));
  QPointer<ModalDialog> dialog = ModalDialog::open(navigator->currentPage(), new QLabel("d"));
  navigator->pushAndRemoveAll(page("shell"));
  // Removing the page the dialog was opened over finishes its answer at once, invalid, and deletes
  // the dialog later.
  ASSERT_TRUE(dialog->answer().isFinished());
  EXPECT_FALSE(dialog->answer().result().isValid());
  flushDeletes();
  EXPECT_TRUE(dialog.isNull());
}
