#include "ScreenGeometry.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace corvane::test {

namespace {

// A range of pixels along one axis, [from, to).
struct Span {
  int from;
  int to;
  bool operator==(const Span&) const = default;
};

// The part of `widget`'s width and of its height, in its own coordinates, that every ancestor up
// to its window leaves; each axis on its own, so that a row scrolled out of view above or below
// still tells whether it is cut sideways.
std::pair<Span, Span> seenSpans(const QWidget* widget) {
  Span across{0, widget->width()};
  Span down{0, widget->height()};
  for (const QWidget* ancestor = widget->parentWidget(); ancestor;
       ancestor = ancestor->parentWidget()) {
    const QPoint offset = widget->mapTo(ancestor, QPoint(0, 0));
    across = {std::max(across.from, -offset.x()),
              std::min(across.to, ancestor->width() - offset.x())};
    down = {std::max(down.from, -offset.y()), std::min(down.to, ancestor->height() - offset.y())};
    if (ancestor->isWindow()) break;
  }
  return {across, down};
}

bool fitsItsBox(const QLabel* label) {
  if (label->wordWrap())
    return label->heightForWidth(label->contentsRect().width()) <= label->contentsRect().height();
  return ScreenGeometry::fitsOnOneLine(label, label->text());
}

bool cutAcross(const QLabel* label, Qt::Orientations cutBy) {
  const auto [across, down] = seenSpans(label);
  return (cutBy.testFlag(Qt::Horizontal) && across != Span{0, label->width()}) ||
         (cutBy.testFlag(Qt::Vertical) && down != Span{0, label->height()});
}

}  // namespace

QRect ScreenGeometry::rectIn(const QWidget* widget, const QWidget* ancestor) {
  return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

QRect ScreenGeometry::visiblePart(const QWidget* widget) {
  const auto [across, down] = seenSpans(widget);
  if (across.to <= across.from || down.to <= down.from) return {};
  return QRect(across.from, down.from, across.to - across.from, down.to - down.from);
}

QStringList ScreenGeometry::cutTexts(const QWidget* root, Qt::Orientations cutBy) {
  QStringList cut;
  for (const QLabel* label : root->findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
      continue;
    if (!fitsItsBox(label) || cutAcross(label, cutBy)) cut.append(label->text());
  }
  return cut;
}

bool ScreenGeometry::fitsOnOneLine(const QWidget* label, const QString& text) {
  const QFontMetrics metrics(label->font());
  const QRect box = label->contentsRect();
  return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
}

}  // namespace corvane::test
