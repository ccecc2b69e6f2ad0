#pragma once
// A Material Icons glyph in a size and a colour. `glyph` is a code point (MaterialIcons::lock)
// or a ligature name of the font ("lock_outline"). Needs the font registered (AppTheme loads it);
// without it the glyph's text is drawn in the fallback font.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QString>

namespace corvane::ui {

struct Icon {
  QString glyph;
  qreal size = 24;
  QColor color = Qt::white;

  bool isNull() const { return glyph.isEmpty(); }
  QFont font() const;
  // Draws the glyph centred in `box`.
  void paint(QPainter& painter, const QRectF& box) const;
  // The glyph on a transparent square of `size` logical pixels.
  QPixmap pixmap(qreal devicePixelRatio = 1.0) const;

  friend bool operator==(const Icon&, const Icon&) = default;
};

}  // namespace corvane::ui
