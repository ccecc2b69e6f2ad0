/*
 * Scrolls a list or grid of records but builds widgets only for the records near the visible area.
 * Each layout pass finds the rows inside the viewport plus a margin, asks cardAt for a card per
 * record key, places each card with cellRect, and releases every built card whose key is outside
 * that range. A card is kept under its key together with the record it was built from, so a
 * changed record gets a fresh card from the factory. Geometry setters, resizes and scrolling each
 * recompute the scroll range before laying the cards out again.
 */
#include "ui/LazyRecordView.h"

#include <QEvent>
#include <QScrollBar>
#include <QSet>
#include <QtMath>
#include <algorithm>

namespace corvane::ui {

namespace {

// How far beyond the visible area cards are built, so a short scroll finds them ready.
constexpr int kCacheExtent = 120;

}  // namespace

LazyRecordView::LazyRecordView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  verticalScrollBar()->setSingleStep(40);
}

LazyRecordView::~LazyRecordView() = default;

QString LazyRecordView::keyOf(const QVariantMap& record, int index) {
  const QString id = record.value(QStringLiteral("id")).toString();
  // A record without an "id" is keyed by its position, such as "#3", so its card stays with that
  // index rather than with the record when records move.
  return id.isEmpty() ? QStringLiteral("#%1").arg(index) : id;
}

void LazyRecordView::setGrid(int columns, int spacing, qreal cellAspect) {
  _grid = true;
  // There is always at least one column, and a non-positive aspect falls back to square cells.
  _columns = qMax(1, columns);
  _spacing = spacing;
  _cellAspect = cellAspect > 0 ? cellAspect : 1;
  updateScrollRange();
  layoutCards();
}

void LazyRecordView::setList(int rowHeight, int rowGap) {
  _grid = false;
  _rowHeight = qMax(1, rowHeight);
  _rowGap = rowGap;
  updateScrollRange();
  layoutCards();
}

void LazyRecordView::setPadding(const QMargins& padding) {
  _padding = padding;
  updateScrollRange();
  layoutCards();
}

// The factory is used only for cards built after this call; cards already built stay until they
// are released.
void LazyRecordView::setCardFactory(CardFactory factory) { _factory = std::move(factory); }

void LazyRecordView::setRecords(QList<QVariantMap> records) {
  // A card survives only for its own record, unchanged and still in view: layoutCards() sees to
  // that and releases the rest.
  _records = std::move(records);
  updateScrollRange();
  layoutCards();
}

void LazyRecordView::rebuildCard(const QString& key) {
  // Dropping the card first makes layoutCards ask the factory again if the record is still in
  // range.
  releaseCard(key);
  layoutCards();
}

QList<QWidget*> LazyRecordView::builtCards() const {
  QList<const BuiltCard*> built;
  for (const BuiltCard& entry : _cards) built.append(&entry);
  // Built cards live in a hash, so they are sorted by record index to return them in record order.
  std::sort(built.begin(), built.end(),
            [](const BuiltCard* a, const BuiltCard* b) { return a->index < b->index; });
  QList<QWidget*> cards;
  for (const BuiltCard* entry : built) cards.append(entry->card);
  return cards;
}

int LazyRecordView::columns() const { return _grid ? _columns : 1; }

int LazyRecordView::rowCount() const {
  const int perRow = columns();
  // The count rounds up: 7 records in 3 columns need 3 rows.
  return (static_cast<int>(_records.size()) + perRow - 1) / perRow;
}

QSize LazyRecordView::cellSize() const {
  const int width = viewport()->width() - _padding.left() - _padding.right();
  if (!_grid) return {qMax(0, width), _rowHeight};
  // For example, a 400-wide viewport with 10 padding on each side, 3 columns and spacing 8 leaves
  // 380. The cell width is (380 - 16) / 3 = 121, and an aspect of 1.5 gives a height of
  // qRound(80.67) = 81.
  const int cellWidth = qMax(0, (width - (_columns - 1) * _spacing) / _columns);
  return {cellWidth, qRound(cellWidth / _cellAspect)};
}

int LazyRecordView::rowPitch() const { return cellSize().height() + (_grid ? _spacing : _rowGap); }

int LazyRecordView::contentHeight() const {
  const int rows = rowCount();
  // Grid cells have spacing between them; list rows have their gap below each, the last too.
  const int rowsHeight = _grid ? qMax(0, rows * rowPitch() - _spacing) : rows * rowPitch();
  return _padding.top() + rowsHeight + _padding.bottom();
}

QRect LazyRecordView::cellRect(int index) const {
  const QSize cell = cellSize();
  const int row = index / columns();
  const int column = index % columns();
  const int x = _padding.left() + column * (cell.width() + _spacing);
  // y is in viewport coordinates, so it moves up by the current scroll value.
  const int y = _padding.top() + row * rowPitch() - verticalScrollBar()->value();
  return {QPoint(x, y), cell};
}

void LazyRecordView::updateScrollRange() {
  // Content shorter than the viewport gives a range from 0 to 0.
  const int overflow = qMax(0, contentHeight() - viewport()->height());
  verticalScrollBar()->setRange(0, overflow);
  verticalScrollBar()->setPageStep(viewport()->height());
}

void LazyRecordView::releaseCard(const QString& key) {
  // The entry leaves the hash before the widget goes, and deleteLater defers deletion to the event
  // loop.
  QWidget* card = _cards.take(key).card;
  if (!card) return;
  card->hide();
  card->deleteLater();
}

QWidget* LazyRecordView::cardAt(int index, const QString& key) {
  const QVariantMap& record = _records.at(index);
  auto built = _cards.find(key);
  // A card built from a different record under the same key is replaced rather than reused.
  if (built != _cards.end() && built->record != record) {
    releaseCard(key);
    built = _cards.end();
  }
  if (built == _cards.end()) {
    QWidget* card = _factory ? _factory(record) : nullptr;
    // With no factory, or when the factory returns null, the record gets no card and layout skips
    // it.
    if (!card) return nullptr;
    card->setParent(viewport());
    // The filter sees this card's focus events, which eventFilter uses to scroll a tabbed-to card
    // into view.
    card->installEventFilter(this);
    built = _cards.insert(key, {card, record, index});
  }
  // The index is refreshed on every pass, because a keyed card can move to another position.
  built->index = index;
  return built->card;
}

void LazyRecordView::layoutCards() {
  const int pitch = rowPitch();
  QSet<QString> wanted;
  // Nothing is wanted when rows have no height, there are no records, or cells have no width, so
  // every built card is released.
  if (pitch > 0 && !_records.isEmpty() && cellSize().width() > 0) {
    const int top = verticalScrollBar()->value() - kCacheExtent - _padding.top();
    const int bottom = verticalScrollBar()->value() + viewport()->height() + kCacheExtent;
    // For example, with scroll 500, viewport 300, top padding 10 and pitch 100: top is 370, so
    // firstRow is 3. bottom is 920, so lastRow is (920 - 10) / 100 = 9, capped at the final row.
    const int firstRow = qMax(0, top / pitch);
    const int lastRow = qMin(rowCount() - 1, qMax(0, bottom - _padding.top()) / pitch);
    const int first = firstRow * columns();
    // The last row may be only partly filled, so last is capped at the final record.
    const int last = qMin(static_cast<int>(_records.size()) - 1, (lastRow + 1) * columns() - 1);
    QWidget* previous = nullptr;
    for (int index = first; index <= last; ++index) {
      const QString key = keyOf(_records.at(index), index);
      wanted.insert(key);
      QWidget* card = cardAt(index, key);
      if (!card) continue;
      card->setGeometry(cellRect(index));
      card->show();
      // Tab follows the records' order, whatever order the cards were built in.
      if (previous) QWidget::setTabOrder(previous, card);
      previous = card;
    }
  }
  // keys() returns a copy of the key list, so releasing entries inside this loop does not disturb
  // the iteration.
  for (const QString& key : _cards.keys()) {
    if (!wanted.contains(key)) releaseCard(key);
  }
}

void LazyRecordView::ensureRecordVisible(int index) {
  // Scrolls by the least amount that brings the cell fully into view, keeping the padding beside
  // it. Indexes out of range are ignored.
  if (index < 0 || index >= _records.size()) return;
  const QRect cell = cellRect(index);
  QScrollBar* bar = verticalScrollBar();
  if (cell.top() < 0) {
    bar->setValue(bar->value() + cell.top() - _padding.top());
  } else if (cell.bottom() > viewport()->height()) {
    bar->setValue(bar->value() + cell.bottom() - viewport()->height() + _padding.bottom());
  }
}

void LazyRecordView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
  layoutCards();
}

// The deltas are unused, since cellRect reads the scroll value itself; only a new placement is
// needed.
void LazyRecordView::scrollContentsBy(int, int) { layoutCards(); }

bool LazyRecordView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // A card reached with Tab scrolls into view.
    for (const BuiltCard& built : std::as_const(_cards)) {
      if (built.card == watched) {
        ensureRecordVisible(built.index);
        break;
      }
    }
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

}  // namespace corvane::ui
