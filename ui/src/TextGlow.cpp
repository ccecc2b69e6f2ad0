/*
 * Paints a blurred, coloured copy of a label's text behind the label. paint() looks the image up
 * by the label's text, font, size, alignment and margin with the colour and blur radius in a
 * shared cache of up to 64 images, rendering it only on a miss. It draws the image at the label's
 * position less the margin, so the glow spreads that many pixels past each side of the label.
 */
#include "ui/TextGlow.h"

#include <QLabel>
#include <QPainter>
#include <QtMath>

#include "AlphaBlur.h"
#include "ImageCache.h"

namespace corvane::ui {

namespace {

// Enough for the distinct titles of a few screens of cards.
constexpr int kMaxImages = 64;

ImageCache& images() {
  static ImageCache cache(kMaxImages);
  return cache;
}

QString keyOf(const QLabel& label, const QColor& colour, qreal blurRadius) {
  return QStringLiteral("%1|%2|%3x%4|%5|%6|%7|%8")
      .arg(label.text(), label.font().key())
      .arg(label.width())
      .arg(label.height())
      .arg(int(label.alignment()))
      .arg(label.margin())
      .arg(colour.rgba())
      .arg(blurRadius);
}

// The label's text as QLabel lays it out, drawn in `colour` and blurred, `margin` pixels around.
QImage renderGlow(const QLabel& label, const QColor& colour, qreal blurRadius, int margin) {
  QImage alpha(label.size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
  alpha.fill(Qt::transparent);
  {
    QPainter painter(&alpha);
    painter.setFont(label.font());
    painter.setPen(Qt::black);
    const int inset = label.margin();
    // The box QLabel draws its text in, moved by the margin so the blur has room to spread outside
    // it.
    const QRect text =
        label.contentsRect().adjusted(inset, inset, -inset, -inset).translated(margin, margin);
    const int wrap = label.wordWrap() ? int(Qt::TextWordWrap) : 0;
    painter.drawText(text, int(label.alignment()) | wrap, label.text());
  }
  return AlphaBlur::blurredShape(std::move(alpha), blurRadius, colour);
}

}  // namespace

TextGlow::TextGlow(QLabel* label, const QColor& colour, qreal blurRadius)
    : _label(label), _colour(colour), _blurRadius(blurRadius) {}

// 1.5 times the blur radius, rounded up: a radius of 6 gives 9 pixels on each side.
int TextGlow::margin() const { return qCeil(_blurRadius * 1.5); }

void TextGlow::paint(QPainter& painter) const {
  // An invisible, empty or zero-sized label has nothing to glow, and no image is made for it.
  if (!_label || !_label->isVisible() || _label->text().isEmpty() || _label->size().isEmpty())
    return;
  const QImage image = images().image(keyOf(*_label, _colour, _blurRadius), [this] {
    return renderGlow(*_label, _colour, _blurRadius, margin());
  });
  painter.drawImage(_label->pos() - QPoint(margin(), margin()), image);
}

}  // namespace corvane::ui
