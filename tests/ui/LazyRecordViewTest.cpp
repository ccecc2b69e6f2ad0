/*
 * Feeds records to a LazyRecordView and checks where cards sit in the grid, that only cards near
 * the viewport exist, and that a card stays tied to its record id across new record lists. Cards
 * are QLabels showing the record's numero, and each record is found by its id.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>

#include "UiDriver.h"
#include "ui/LazyRecordView.h"

using corvane::test::UiDriver;
using corvane::ui::LazyRecordView;

namespace {

QVariantMap record(int number) {
  return {{"id", QStringLiteral("id%1").arg(number)}, {"numero", QString::number(number)}};
}

QList<QVariantMap> records(int count) {
  QList<QVariantMap> list;
  for (int i = 0; i < count; ++i) list.append(record(i));
  return list;
}

struct ViewFixture : testing::Test {
  LazyRecordView view;
  int made = 0;

  ViewFixture() {
    // 648 wide fits exactly three 200-pixel columns with two 24-pixel gaps; setGrid then takes 3
    // columns, spacing 24 and aspect 1.2.
    view.resize(3 * 200 + 2 * 24, 600);
    view.setGrid(3, 24, 1.2);
    view.setCardFactory([this](const QVariantMap& r) {
      ++made;
      return new QLabel(r.value("numero").toString());
    });
    view.show();
  }
};

}  // namespace

TEST_F(ViewFixture, PlacesCellsInColumnsWithSpacingAndAspect) {
  view.setRecords(records(4));
  const QList<QWidget*> cards = view.builtCards();
  ASSERT_EQ(cards.size(), 4);
  // Height 167 is 200 / 1.2 = 166.7 rounded; the third column starts at 2 × (200 + 24) = 448 and
  // the second row at 167 + 24 = 191.
  EXPECT_EQ(cards.at(0)->geometry(), QRect(0, 0, 200, 167));
  EXPECT_EQ(cards.at(2)->geometry(), QRect(448, 0, 200, 167));
  EXPECT_EQ(cards.at(3)->geometry(), QRect(0, 167 + 24, 200, 167));
}

TEST_F(ViewFixture, BuildsOnlyWhatIsInViewAndReleasesWhatScrollsAway) {
  view.setRecords(records(1000));
  const int builtAtTop = view.builtCount();
  // With 191-pixel rows a 600-high viewport shows about four rows of three cards, so 15 leaves a
  // small margin.
  EXPECT_LE(builtAtTop, 15);
  QPointer<QWidget> first = view.cardFor("id0");
  ASSERT_FALSE(first.isNull());
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  // Released cards go through deferred deletion, so posted deletes are flushed before the QPointer
  // is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_NE(view.cardFor("id999"), nullptr);
  // At the bottom the view may hold at most one row of cards more than at the top.
  EXPECT_LE(view.builtCount(), builtAtTop + 3);
}

TEST_F(ViewFixture, ACardStaysWithItsRecordWhenTheRecordsChange) {
  view.setRecords({record(1), record(2), record(3)});
  QPointer<QWidget> second = view.cardFor("id2");
  QVariantMap changed = record(2);
  changed.insert("numero", "22");
  struct Case {
    const char* name;
    QList<QVariantMap> records;
    int position;  // of record 2
    bool sameCard;
    QString shown;
  };
  const Case cases[] = {
      {"moved to the front by a search", {record(2), record(3)}, 0, true, "2"},
      {"reloaded unchanged", {record(3), record(1), record(2)}, 2, true, "2"},
      {"changed in the store", {changed}, 0, false, "22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.setRecords(c.records);
    QWidget* now = view.cardFor("id2");
    ASSERT_NE(now, nullptr);
    // Same id and unchanged fields keep the very same widget, moved to its new column; changed
    // fields get a new card with the new text.
    EXPECT_EQ(now == second.data(), c.sameCard);
    EXPECT_EQ(qobject_cast<QLabel*>(now)->text(), c.shown);
    EXPECT_EQ(now->x(), c.position * (200 + 24));
  }
}
