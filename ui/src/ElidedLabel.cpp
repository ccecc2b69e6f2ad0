/*
 * A one-line label that cuts its text with an ellipsis at whatever width it gets, instead of
 * asking the layout for room.
 */
#include "ui/ElidedLabel.h"

#include <QPainter>

namespace corvane::ui {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // The Ignored width policy, together with the zero minimum width below, lets layouts shrink it
  // freely.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

ElidedLabel::ElidedLabel(const QString& text, const TextStyle& style, QWidget* parent)
    : ElidedLabel(text, parent) {
  style.applyTo(this);
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const QRect box = contentsRect();
  // The text is drawn here, left and vertically centred, and QLabel's own painting is not called,
  // so its alignment setting does not apply.
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
}

}  // namespace corvane::ui
