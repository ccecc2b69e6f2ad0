#pragma once
// What a user at a given window size sees whole and what is cut: where a control lies within an
// ancestor, the part of it that its ancestors leave in view, and the texts that do not fit their
// own box or are cut by an ancestor. Only widgets visible on screen count. GUI thread only.

#include <QRect>
#include <QStringList>
#include <QWidget>

namespace corvane::test {

class ScreenGeometry {
 public:
  ScreenGeometry() = delete;

  // `widget`'s rectangle in `ancestor`'s coordinates.
  static QRect rectIn(const QWidget* widget, const QWidget* ancestor);
  // The part of `widget`'s rectangle (in its own coordinates) that no ancestor up to its window
  // cuts off, as a user sees it without scrolling.
  static QRect visiblePart(const QWidget* widget);
  // The texts of the labels under `root` that are wider (or, wrapped, taller) than their box, or
  // that an ancestor cuts across `cutBy` (a page that scrolls on purpose is left out that way).
  static QStringList cutTexts(const QWidget* root,
                              Qt::Orientations cutBy = Qt::Horizontal | Qt::Vertical);
  // True when `text` in `label`'s font fits its contents box on one line.
  static bool fitsOnOneLine(const QWidget* label, const QString& text);
};

}  // namespace corvane::test
