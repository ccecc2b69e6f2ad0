/*
 * Draws a select-style button: a rounded box with a leading icon, a drop-down arrow and either the
 * placeholder or the chosen value. When a caption is set, a small caption sits above the value.
 * Clicks come through QAbstractButton, and every text change goes through updateTexts.
 */
#include "ui/SelectField.h"

#include <QPainter>

#include "KitAccessibility.h"
#include "ui/ButtonKeys.h"
#include "ui/Icon.h"
#include "ui/MaterialIcons.h"

namespace corvane::ui {

namespace {

constexpr int kHeight = 56;
constexpr int kPadding = 16;
constexpr int kIconSize = 22;
constexpr qreal kRadius = 12;

const QColor kMuted = QColor::fromRgba(0xFF707070);
const QColor kSecondary = QColor::fromRgba(0xFFB0B0B0);
const QColor kFocusBlue = QColor::fromRgba(0xFF0066FF);

}  // namespace

SelectField::SelectField(const QString& iconGlyph, const QString& placeholder, QWidget* parent)
    : QAbstractButton(parent), _iconGlyph(iconGlyph), _placeholder(placeholder) {
  KitAccessibility::install();
  ButtonKeys::install(this);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kHeight);
  updateTexts();
}

void SelectField::setCaption(const QString& caption) {
  _caption = caption;
  // A caption also replaces the placeholder, so an empty field shows the caption at full size.
  _placeholder = caption;
  updateTexts();
}

void SelectField::setValue(const QString& shown) {
  // An unchanged value skips the repaint and the accessibility update.
  if (shown == _value) return;
  _value = shown;
  updateTexts();
}

void SelectField::updateTexts() {
  // The button text is what gets drawn when there is no caption: the value, or the placeholder
  // while the value is empty.
  setText(_value.isEmpty() ? _placeholder : _value);
  // A caption names the field whatever it shows; the value is read after it.
  setAccessibleName(_caption.isEmpty() ? text() : _caption);
  // With caption "City" and value "Paris", the name is "City" and the description "Paris". With no
  // caption, the name is the shown text and the description is empty.
  setAccessibleDescription(_caption.isEmpty() ? QString() : _value);
  update();
}

QSize SelectField::sizeHint() const { return {240, kHeight}; }

QSize SelectField::minimumSizeHint() const { return {120, kHeight}; }

void SelectField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts a 1-pixel border on pixel centres, so it is not smeared across two
  // rows.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(hasFocus() ? QPen(kFocusBlue, 2)
                            : QPen(QColor(255, 255, 255, _hovered ? 60 : 26), 1));
  painter.setBrush(QColor(255, 255, 255, 13));
  painter.drawRoundedRect(box, kRadius, kRadius);

  const qreal middle = height() / 2.0;
  Icon{_iconGlyph, kIconSize, kSecondary}.paint(
      painter, QRectF(kPadding, middle - kIconSize / 2.0, kIconSize, kIconSize));
  Icon{MaterialIcons::arrowDropDown, kIconSize, kSecondary}.paint(
      painter,
      QRectF(width() - kPadding - kIconSize, middle - kIconSize / 2.0, kIconSize, kIconSize));

  // Text begins after the icon and a 12-pixel gap, 16 + 22 + 12 = 50. On the right it leaves two
  // paddings plus the arrow.
  const qreal left = kPadding + kIconSize + 12;
  const QRectF textBox(left, 0, width() - left - 2 * kPadding - kIconSize, height());
  QFont font = this->font();
  font.setPixelSize(16);
  // Caption in the upper half, from 8 pixels down to the middle, and value in the lower half.
  // Neither is elided on this path.
  if (!_caption.isEmpty() && !showsPlaceholder()) {
    QFont small = font;
    small.setPixelSize(12);
    painter.setFont(small);
    painter.setPen(kSecondary);
    painter.drawText(textBox.adjusted(0, 8, 0, -middle), Qt::AlignLeft | Qt::AlignVCenter,
                     _caption);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(textBox.adjusted(0, middle - 4, 0, -6), Qt::AlignLeft | Qt::AlignVCenter,
                     _value);
    return;
  }
  painter.setFont(font);
  painter.setPen(showsPlaceholder() ? kMuted : Qt::white);
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}

void SelectField::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void SelectField::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace corvane::ui
