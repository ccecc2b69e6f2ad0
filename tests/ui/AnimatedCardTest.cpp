/*
 * Exercises AnimatedCard through a fixture card at (50, 50), 300 × 200, in a 400 × 300 black
 * parent, counting its taps. Tests send enter and leave events and mouse presses straight to the
 * card, then wait for the animation to settle before reading its scale, controller value, look or
 * pixels grabbed from the parent. Further tests cover keyboard and accessible taps, shared shadow
 * images and the CardMotion curves.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QTest>

#include "UiDriver.h"
#include "ui/AnimatedCard.h"

using corvane::test::UiDriver;
using corvane::ui::AnimatedCard;
using corvane::ui::BoxShadow;
using corvane::ui::CardLook;
using corvane::ui::CardLooks;
using corvane::ui::CardMotion;
using corvane::ui::CardPressMode;

namespace {

CardLooks looks() {
  const BoxShadow small{QColor(0, 0, 0, 77), {0, 2}, 4, 0};
  const BoxShadow large{QColor(0, 0, 0, 77), {0, 4}, 12, 2};
  // Fill alphas 13 and 26 of the first two looks are the grey levels the settled-panel test reads
  // over black.
  return {CardLook{QColor(255, 255, 255, 13), QColor(255, 255, 255, 26), 1, small},
          CardLook{QColor(255, 255, 255, 26), QColor(0, 245, 255, 128), 1.5, large},
          CardLook{QColor(255, 255, 255, 38), QColor(0x0066FF), 1.5, large}, 16};
}

struct CardFixture : testing::Test {
  QWidget parent;
  // parent is declared first, so it exists when this initializer runs, and deleting it deletes the
  // card.
  AnimatedCard* card = new AnimatedCard(looks(), {CardMotion::easeInOut()}, &parent);
  int taps = 0;

  CardFixture() {
    parent.resize(400, 300);
    parent.setStyleSheet("background: black;");
    card->setGeometry(50, 50, 300, 200);
    card->setAccessibleName("Appartement 12");
    card->setOnTap([this] { ++taps; });
    parent.show();
  }

  void enter() {
    // Local (10, 10) plus the card's offset of 50 gives (60, 60) in the parent.
    QEnterEvent event(QPointF(10, 10), QPointF(60, 60), QPointF(60, 60));
    QApplication::sendEvent(card, &event);
  }
  void leave() {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(card, &event);
  }
  // Bounded by waitUntil's default 5 s.
  bool settled() {
    return UiDriver::waitUntil([&] { return !card->isScaleAnimating(); });
  }
};

}  // namespace

TEST_F(CardFixture, HoverGrowsToItsFullScaleAndLeavingShrinksBack) {
  enter();
  ASSERT_TRUE(settled());
  EXPECT_DOUBLE_EQ(card->scale(), 1.02);
  leave();
  ASSERT_TRUE(settled());
  EXPECT_DOUBLE_EQ(card->scale(), 1.0);
}

TEST_F(CardFixture, PressesEndGrownOrAtRestAndTapOnlyWhenReleasedOnTheCard) {
  struct Case {
    const char* name;
    bool hoveredFirst;
    bool leaveWhileHeld;
    double endScale;
    int taps;
  };
  const Case cases[] = {
      {"tap under the pointer stays grown", true, false, 1.02, 1},
      {"cancelled press ends at rest without action", true, true, 1.0, 0},
      {"tap without hover shrinks back", false, false, 1.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taps = 0;
    // Each case starts from rest: the leave and settle undo the previous case's hover.
    leave();
    ASSERT_TRUE(settled());
    if (c.hoveredFirst) enter();
    QTest::mousePress(card, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(card->isPressed());
    if (c.leaveWhileHeld) {
      // The pointer leaves the card before the release, so that release must not tap.
      QTest::mouseMove(card, QPoint(-30, -30));
      leave();
      QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(-30, -30));
    } else {
      QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(20, 20));
    }
    EXPECT_FALSE(card->isPressed());
    ASSERT_TRUE(settled());
    EXPECT_DOUBLE_EQ(card->scale(), c.endScale);
    EXPECT_EQ(taps, c.taps);
  }
}

TEST_F(CardFixture, AReversalStartsFromThePresentValue) {
  // The grow runs on the wall clock: on a loaded machine it may end before the test sees it
  // half-way, so the hover is tried again from rest until the leave catches it under way.
  qreal reachedValue = 1.0;
  // Ends once a leave lands after the value passed 0.3 but before it reached 1.0, or after 20
  // tries.
  for (int attempt = 0; attempt < 20 && reachedValue >= 1.0; ++attempt) {
    ASSERT_TRUE(settled());
    enter();
    ASSERT_TRUE(UiDriver::waitUntil([&] { return card->controllerValue() > 0.3; }));
    leave();
    reachedValue = card->controllerValue();
  }
  ASSERT_LT(reachedValue, 1.0);
  // Shrinking back takes the share already grown: leaving at 0.6 leaves 60 % of
  // kScaleMilliseconds, within 2 ms.
  EXPECT_NEAR(card->scaleMillisecondsLeft(), AnimatedCard::kScaleMilliseconds * reachedValue, 2);
}

TEST_F(CardFixture, PressedLookWinsOverHovered) {
  enter();
  QTest::mousePress(card, Qt::LeftButton, {}, QPoint(20, 20));
  // Exact 1.0 means the fully pressed look, not a blend with hovered.
  ASSERT_TRUE(UiDriver::waitUntil([&] { return card->pressAmount() == 1.0; }));
  EXPECT_EQ(card->currentLook(), looks().pressed);
  QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_TRUE(UiDriver::waitUntil([&] { return card->pressAmount() == 0.0; }));
  // No leave was sent, so after release the card is still hovered.
  EXPECT_EQ(card->currentLook(), looks().hovered);
}

TEST_F(CardFixture, KeyboardFocusHoversAndEnterOrSpaceTaps) {
  auto* before = new QLineEdit(&parent);
  before->show();
  ASSERT_TRUE(UiDriver::showActive(&parent));
  before->setFocus();
  EXPECT_FALSE(card->isHovered());
  // The line edit was created after the card, so Backtab moves focus back to the card.
  QTest::keyClick(before, Qt::Key_Backtab);
  ASSERT_TRUE(card->hasFocus());
  EXPECT_TRUE(card->isHovered());
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) QTest::keyClick(card, key);
  // Return and Space tap once each.
  EXPECT_EQ(taps, 2);
  ASSERT_TRUE(settled());
  // Focus alone keeps it hovered, so it settles grown at 1.02.
  EXPECT_DOUBLE_EQ(card->scale(), 1.02);
}

TEST_F(CardFixture, ScreenReadersSeeANamedButtonThatTaps) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(card);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Appartement 12");
  ASSERT_NE(accessible->actionInterface(), nullptr);
  // The accessible press runs the same tap callback as a click.
  accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(taps, 1);
}

TEST_F(CardFixture, GrowsInTheDrawingOnlySoNeighboursNeverMove) {
  const QRect laidOut = card->geometry();
  // Just right of the card: background at rest, card once it is drawn grown.
  const QPoint beside(laidOut.right() + 2, laidOut.center().y());
  // Grabbing the parent paints its whole tree, so this reads what is drawn, not the layout.
  const auto colourBeside = [&] { return parent.grab().toImage().pixelColor(beside); };
  const QColor atRest = colourBeside();
  enter();
  ASSERT_TRUE(settled());
  EXPECT_EQ(card->geometry(), laidOut);
  // Grown by 2 %, the 300-pixel card draws 6 px wider while its geometry stays, reaching the pixel
  // beside it.
  EXPECT_NE(colourBeside(), atRest);
}

TEST_F(CardFixture, CardsOfOneSizeShareTheirShadowImages) {
  auto* second = new AnimatedCard(looks(), {CardMotion::easeInOut()}, &parent);
  second->setGeometry(card->geometry());
  second->show();
  // The first grab paints both cards, so their shadow images exist before the count.
  parent.grab();
  const int afterFirstPaint = AnimatedCard::sharedShadowImageCount();
  for (int i = 0; i < 5; ++i) {
    auto* more = new AnimatedCard(looks(), {CardMotion::easeInOut()}, &parent);
    more->setGeometry(card->geometry());
    more->show();
  }
  parent.grab();
  // Five more cards of the same size add no image: they reuse those made for the first paint.
  EXPECT_EQ(AnimatedCard::sharedShadowImageCount(), afterFirstPaint);
}

TEST_F(CardFixture, TheSettledPanelShowsTheLookOfItsState) {
  // Inside the panel, away from its border: white at 5 % over black at rest, 10 % when hovered.
  const QPoint inside(200, 150);
  const auto greyAt = [&] { return parent.grab().toImage().pixelColor(inside).red(); };
  const auto panelSettled = [&] {
    return UiDriver::waitUntil([&] {
      // Scale alone is not enough: the panel's hover blend must also sit at 0 or 1.
      return !card->isScaleAnimating() &&
             (card->panelHoverAmount() == 0 || card->panelHoverAmount() == 1);
    });
  };
  EXPECT_NEAR(greyAt(), 13, 2);
  enter();
  ASSERT_TRUE(panelSettled());
  EXPECT_NEAR(greyAt(), 26, 2);
  leave();
  ASSERT_TRUE(panelSettled());
  EXPECT_NEAR(greyAt(), 13, 2);
}

TEST_F(CardFixture, APartWithItsOwnEffectIsDrawnAtRestAndGrown) {
  auto* part = new QWidget(card);
  part->setGeometry(100, 80, 40, 40);
  part->setStyleSheet("background: red;");
  // Half-opaque red over the dark card still reads above 100 in red, at rest and grown.
  auto* fade = new QGraphicsOpacityEffect(part);
  fade->setOpacity(0.5);
  part->setGraphicsEffect(fade);
  part->show();
  const QPoint centre = part->mapTo(&parent, QPoint(20, 20));
  const auto redAt = [&] { return parent.grab().toImage().pixelColor(centre).red(); };
  EXPECT_GT(redAt(), 100);
  enter();
  ASSERT_TRUE(settled());
  EXPECT_GT(redAt(), 100);
}

TEST(CardMotion, CurvesAreTheStandardCubicBeziers) {
  struct Case {
    QEasingCurve curve;
    qreal progress;
    qreal value;
  };
  const Case cases[] = {{CardMotion::easeInOut(), 0.25, 0.1292},
                        {CardMotion::easeInOut(), 0.5, 0.5},
                        {CardMotion::easeOut(), 0.25, 0.3781},
                        {CardMotion::easeOut(), 0.5, 0.6846}};
  // Each curve is sampled at progress 0.25 and 0.5, within 0.002.
  for (const Case& c : cases) EXPECT_NEAR(c.curve.valueForProgress(c.progress), c.value, 0.002);
}

TEST(CardMotion, ALookOnlyCardScalesOnHoverEvenWhilePressedAndNeverTaps) {
  QWidget parent;
  auto* card = new AnimatedCard(looks(), {CardMotion::easeOut(), CardPressMode::LookOnly}, &parent);
  int taps = 0;
  card->setOnTap([&] { ++taps; });
  // In LookOnly mode a press moves no controller value; hover alone does.
  card->onTapDown();
  EXPECT_EQ(card->controllerValue(), 0.0);
  card->onHover(true);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return card->controllerValue() == 1.0; }));
  // Release runs no tap in this mode, so taps stays 0.
  card->onTapUp();
  card->onHover(false);
  ASSERT_TRUE(UiDriver::waitUntil([&] { return card->controllerValue() == 0.0; }));
  EXPECT_EQ(taps, 0);
}
