#pragma once
// A scrolling grid or list of record cards that builds only the cards in view (and a little
// beyond) and releases the others, so a list of thousands costs what a screenful costs.
//
// Cards belong to their record, keyed by the record's "id" (a record without one is keyed by
// its position): when the records change (a search, a deletion, a reload) a card whose record
// is still shown, unchanged, moves with it and keeps its state; a record that changed or came
// new gets a new card from the factory. GUI thread only.

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QVariantMap>
#include <functional>

namespace corvane::ui {

class LazyRecordView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // Makes the card of one record; the view parents, places, shows and deletes it.
  using CardFactory = std::function<QWidget*(const QVariantMap& record)>;

  explicit LazyRecordView(QWidget* parent = nullptr);
  ~LazyRecordView() override;

  // A grid of `columns` cells of `cellAspect` (width / height), `spacing` apart both ways.
  void setGrid(int columns, int spacing, qreal cellAspect);
  // A list of rows `rowHeight` high with `rowGap` below each.
  void setList(int rowHeight, int rowGap);
  // Room around the cells, inside the scrolling area (where shadows and grown cards fit).
  void setPadding(const QMargins& padding);
  void setCardFactory(CardFactory factory);

  void setRecords(QList<QVariantMap> records);
  const QList<QVariantMap>& records() const { return _records; }
  // Makes that record's card again (its record changed in place).
  void rebuildCard(const QString& key);

  // The built card of the record with `key`, or null while it is out of view.
  QWidget* cardFor(const QString& key) const { return _cards.value(key).card; }
  // The built cards, in record order.
  QList<QWidget*> builtCards() const;
  int builtCount() const { return _cards.size(); }
  // Scrolls so that record `index` is in view.
  void ensureRecordVisible(int index);

  static QString keyOf(const QVariantMap& record, int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int columns() const;
  int rowCount() const;
  QSize cellSize() const;
  int rowPitch() const;
  int contentHeight() const;
  QRect cellRect(int index) const;
  void updateScrollRange();
  void layoutCards();
  void releaseCard(const QString& key);
  // The card of record `index`, kept when it was built from that record as it is now.
  QWidget* cardAt(int index, const QString& key);

  struct BuiltCard {
    QWidget* card = nullptr;
    QVariantMap record;  // the record it was made from
    int index = -1;      // where that record was when the card was last placed
  };

  bool _grid = false;
  int _columns = 1;
  int _spacing = 0;
  qreal _cellAspect = 1;
  int _rowHeight = 72;
  int _rowGap = 0;
  QMargins _padding;
  CardFactory _factory;
  QList<QVariantMap> _records;
  // Only the records in view are looked at, so a new list of thousands costs a screenful.
  QHash<QString, BuiltCard> _cards;
};

}  // namespace corvane::ui
