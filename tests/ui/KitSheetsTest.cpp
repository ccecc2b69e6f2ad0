// The sheets and dialog helpers the record screens share: options, picker, confirmation and
// the scoped progress dialog.
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>
#include <QTest>

#include "UiDriver.h"
#include "ui/AlertDialog.h"
#include "ui/ModalRoute.h"
#include "ui/Navigator.h"
#include "ui/OptionsSheet.h"
#include "ui/PickerSheet.h"
#include "ui/ProgressDialog.h"
#include "ui/ProgressScope.h"

using corvane::test::UiDriver;
using namespace corvane::ui;

namespace {

// A root with a Navigator holding one page; top() is whichever modal route is highest over that
// navigator, or null when none is open.
struct SheetFixture : testing::Test {
  QWidget root;
  Navigator* navigator = new Navigator(&root);
  QWidget* page = new QWidget();

  SheetFixture() {
    root.resize(800, 600);
    navigator->push(page);
    root.show();
  }
  ModalRoute* top() { return ModalRoute::topmostOver(navigator); }
};

}  // namespace

TEST_F(SheetFixture, AnOptionClosesTheSheetBeforeItsActionRuns) {
  bool sheetOpenDuringAction = true;
  int runs = 0;
  // Options come in two groups, the second holding Modifier and Supprimer; each entry carries a
  // label, an empty second field, a colour and the action run on tap.
  BottomSheet* sheet = OptionsSheet::open(page, "Appartement 12", "Étage 3",
                                          {{{"Paiements", {}, QColor(0x43A047), [&] { ++runs; }}},
                                           {{"Modifier",
                                             {},
                                             QColor(0x0066FF),
                                             [&] {
                                               // Records whether any route is still open while the
                                               // action runs; the test expects none, so the sheet
                                               // must close first.
                                               sheetOpenDuringAction = top() != nullptr;
                                               ++runs;
                                             }},
                                            {"Supprimer", {}, QColor(0xE53935), [&] { ++runs; }}}});
  ASSERT_NE(UiDriver::findLabel("Étage 3"), nullptr);
  EXPECT_EQ(top(), sheet);
  UiDriver::click(UiDriver::findButton("Modifier"));
  EXPECT_FALSE(sheetOpenDuringAction);
  // Only the tapped option's action ran, once.
  EXPECT_EQ(runs, 1);
}

TEST_F(SheetFixture, APickerMarksTheCurrentEntryAndAnswersTheChosenOne) {
  struct Case {
    const char* tapped;  // null: dismissed with Escape
    QVariant answer;
  };
  // One round taps Mars, whose answer is its value 03 rather than its label; the other dismisses
  // with Escape and expects an invalid QVariant.
  for (const Case& c : {Case{"Mars", "03"}, Case{nullptr, QVariant()}}) {
    QFuture<QVariant> answer = PickerSheet::choose(
        page, "Sélectionner le mois",
        {{"01", "Janvier", {}}, {"02", "Février", {}}, {"03", "Mars", {}}}, "02", 400);
    ASSERT_TRUE(top() != nullptr);
    // "02" is passed as the current value, so Février starts checked and Mars does not.
    EXPECT_TRUE(UiDriver::findButton("Février")->isChecked());
    EXPECT_FALSE(UiDriver::findButton("Mars")->isChecked());
    if (c.tapped) {
      UiDriver::click(UiDriver::findButton(c.tapped));
    } else {
      QTest::keyClick(top(), Qt::Key_Escape);
    }
    // The future is polled until finished rather than read at once, then its result compared.
    ASSERT_TRUE(UiDriver::waitUntil([&] { return answer.isFinished(); }));
    EXPECT_EQ(answer.result(), c.answer);
  }
}

TEST_F(SheetFixture, AConfirmationAnswersYesNoOrNothing) {
  struct Case {
    const char* pressed;  // null: dismissed with Escape
    Confirmation answer;
  };
  // Each button press and Escape map to one of the three Confirmation values.
  for (const Case& c : {Case{"Supprimer", Confirmation::Yes}, Case{"Annuler", Confirmation::No},
                        Case{nullptr, Confirmation::Dismissed}}) {
    std::optional<Confirmation> answer;
    ConfirmationRequest request{
        "Confirmer la suppression", "Êtes-vous sûr ?", "Annuler", ButtonStyle::text(), "Supprimer",
        ButtonStyle::text(),        QColor()};
    // The coroutine is kept in task so it lives until confirm answers; answer stays empty until
    // then.
    auto ask = [&]() -> QCoro::Task<> { answer = co_await AlertDialog::confirm(page, request); };
    auto task = ask();
    ASSERT_NE(UiDriver::findLabel("Confirmer la suppression"), nullptr);
    if (c.pressed) {
      UiDriver::click(UiDriver::findButton(c.pressed));
    } else {
      QTest::keyClick(top(), Qt::Key_Escape);
    }
    ASSERT_TRUE(UiDriver::waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, c.answer);
  }
}

TEST_F(SheetFixture, AProgressScopeClosesItsOwnDialogOnceAndNoOther) {
  QPointer<ProgressDialog> progress;
  QPointer<ModalRoute> above;
  {
    // The scope opens a ProgressDialog when constructed; the QPointer lets the test see it deleted
    // as well as closed.
    ProgressScope scope(page);
    progress = scope.dialog();
    ASSERT_TRUE(scope.isOpen());
    // Something else opens over it (a message dialog of another part of the window).
    above = OptionsSheet::open(page, "title", "subtitle", {});
    // close() must close the scope's own dialog although another route now sits above it.
    scope.close();
    // Passes whether the dialog was only closed or already deleted.
    EXPECT_FALSE(progress && progress->isOpen());
    EXPECT_TRUE(above->isOpen());
    scope.close();  // a second close, and the end of the scope, leave the other route open
  }
  EXPECT_TRUE(above->isOpen());
  {
    ProgressScope early(page);
    progress = early.dialog();
  }  // left without close(): an early return or an exception
  // Destruction of the scope alone closes its dialog.
  EXPECT_FALSE(progress && progress->isOpen());
}
