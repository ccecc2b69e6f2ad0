/*
 * Checks that a coroutine holding a StillShown guard on a screen applies its awaited result only
 * if the screen is still shown when the result arrives. Four cases treat the screen differently
 * before the promise is fulfilled: it is left alone, deleted outright, withdrawn with its deletion
 * deferred, or its parent page is withdrawn. Only the first case expects the value 42 to be
 * applied.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QPromise>

#include "UiDriver.h"
#include "ui/StillShown.h"

using corvane::test::UiDriver;
using corvane::ui::StillShown;

namespace {

// A screen's asynchronous step: wait for a result, then touch the screen only if still shown.
QCoro::Task<> finishLoad(QWidget* screen, QFuture<int> load, int* applied, bool* ended) {
  // The guard is taken before the suspension point, so testing it after co_await reflects whatever
  // happened to the screen meanwhile.
  const StillShown shown(screen);
  const int value = co_await load;
  if (shown) *applied = value;
  *ended = true;
}

}  // namespace

enum class Removal { None, Deleted, WithdrawnAwaitingDeletion, ParentWithdrawn };

struct RemovalCase {
  const char* name;
  Removal removal;
  int expected;
};

void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.name; }

class StillShownTest : public testing::TestWithParam<RemovalCase> {};

TEST_P(StillShownTest, LetsAStepApplyItsResultOnlyWhileTheScreenIsPartOfTheShownPage) {
  auto* page = new QWidget();
  QPointer<QWidget> screen = new QWidget(page);
  QPromise<int> promise;
  // The promise is started but not finished, so co_await load suspends until the result is added
  // below.
  promise.start();
  int applied = 0;
  bool ended = false;
  auto task = finishLoad(screen, promise.future(), &applied, &ended);
  switch (GetParam().removal) {
    case Removal::None:
      break;
    case Removal::Deleted:
      delete screen;
      break;
    case Removal::WithdrawnAwaitingDeletion:
      // As the shell and the navigator remove a screen: the deletion comes later.
      StillShown::withdraw(screen);
      screen->deleteLater();
      break;
    case Removal::ParentWithdrawn:
      StillShown::withdraw(page);
      break;
  }
  promise.addResult(42);
  promise.finish();
  ASSERT_TRUE(UiDriver::waitUntil([&] { return ended; }));
  EXPECT_EQ(applied, GetParam().expected);
  // Deleting page also deletes screen if screen still exists as its child.
  delete page;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StillShownTest,
    testing::Values(RemovalCase{"Shown", Removal::None, 42},
                    RemovalCase{"Deleted", Removal::Deleted, 0},
                    RemovalCase{"WithdrawnAwaitingDeletion", Removal::WithdrawnAwaitingDeletion, 0},
                    RemovalCase{"ParentWithdrawn", Removal::ParentWithdrawn, 0}),
    [](const auto& info) { return std::string(info.param.name); });
