#include <gtest/gtest.h>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <QPromise>

#include "UiDriver.h"
#include "ui/StillShown.h"

using corvane::test::UiDriver;
using corvane::ui::StillShown;

namespace {

// A screen's asynchronous step: wait for a result, then touch the screen only if still shown.
QCoro::Task<> finishLoad(QWidget* screen, QFuture<int> load, int* applied, bool* ended) {
  const StillShown shown(screen);
  const int value = co_await load;
  if (shown) *applied = value;
  *ended = true;
}

}  // namespace

TEST(StillShown, LetsAStepApplyItsResultOnlyWhileTheScreenExists) {
  struct Case {
    bool deleteScreenFirst;
    int expected;
  };
  for (const Case c : {Case{false, 42}, Case{true, 0}}) {
    auto* screen = new QWidget();
    QPromise<int> promise;
    promise.start();
    int applied = 0;
    bool ended = false;
    auto task = finishLoad(screen, promise.future(), &applied, &ended);
    if (c.deleteScreenFirst) delete screen;
    promise.addResult(42);
    promise.finish();
    ASSERT_TRUE(UiDriver::waitUntil([&] { return ended; }));
    EXPECT_EQ(applied, c.expected);
    if (!c.deleteScreenFirst) delete screen;
  }
}
