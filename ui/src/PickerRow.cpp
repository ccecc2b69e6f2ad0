/*
 * Draws one picker entry as a checkable button: an optional icon, an elided label and a check mark
 * when checked, with a light fill on hover, focus or press. The checked state is set once, in the
 * constructor. The header's empty nextCheckState keeps clicks from toggling it, so a click only
 * emits clicked.
 */
#include "PickerRow.h"

#include <QPainter>

#include "KitAccessibility.h"
#include "ui/ButtonKeys.h"
#include "ui/Icon.h"
#include "ui/MaterialIcons.h"

namespace corvane::ui {

namespace {

constexpr int kHeight = 48;
constexpr int kPadding = 16;
constexpr int kIconSize = 24;
const QColor kCurrentColour(0x00F5FF);

}  // namespace

PickerRow::PickerRow(const QString& label, const QString& iconGlyph, bool current, QWidget* parent)
    : QAbstractButton(parent), _iconGlyph(iconGlyph) {
  KitAccessibility::install();
  ButtonKeys::install(this);
  setText(label);
  setCheckable(true);
  setChecked(current);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont font = this->font();
  font.setPixelSize(16);
  setFont(font);
}

QSize PickerRow::sizeHint() const { return {240, kHeight}; }

void PickerRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // White at alpha 20 of 255 gives only a faint highlight over whatever lies beneath.
  if (_hovered || hasFocus() || isDown()) painter.fillRect(rect(), QColor(255, 255, 255, 20));
  int x = kPadding;
  const QColor foreground = isChecked() ? kCurrentColour : QColor(Qt::white);
  if (!_iconGlyph.isEmpty()) {
    Icon{_iconGlyph, kIconSize, foreground}.paint(
        painter, QRectF(x, (height() - kIconSize) / 2.0, kIconSize, kIconSize));
    // The label starts after the icon plus one padding: 16 + 24 + 16 = 56 pixels from the left
    // with an icon, and 16 without one.
    x += kIconSize + kPadding;
  }
  // Room for the check mark is kept on every row, checked or not, so labels line up: 24 + 2·16 =
  // 64 pixels on the right.
  const int checkRoom = kIconSize + 2 * kPadding;
  painter.setPen(foreground);
  painter.setFont(font());
  painter.drawText(QRect(x, 0, width() - x - checkRoom, height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(text(), Qt::ElideRight, width() - x - checkRoom));
  if (isChecked()) {
    Icon{MaterialIcons::check, kIconSize, kCurrentColour}.paint(
        painter,
        QRectF(width() - kPadding - kIconSize, (height() - kIconSize) / 2.0, kIconSize, kIconSize));
  }
}

void PickerRow::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void PickerRow::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace corvane::ui
