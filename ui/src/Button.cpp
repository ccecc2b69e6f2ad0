/*
 * A push button that paints its own rounded background, hover and press tint, border, optional
 * icon glyph and label from a ButtonStyle. setStyle refreshes the shadow, the size hint and the
 * drawing together. Busy mode disables the button, leaves out the label and shows a centred
 * ProgressCircle instead. A separate ShadowCaster draws the elevation shadow and is refreshed when
 * the style or the enabled state changes; ButtonKeys makes Return and Enter click it.
 */
#include "ui/Button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "KitAccessibility.h"
#include "ShadowCaster.h"
#include "ui/ButtonKeys.h"
#include "ui/Icon.h"
#include "ui/ProgressCircle.h"

namespace corvane::ui {

namespace {

constexpr int kBusyIndicatorDiameter = 20;
constexpr qreal kIconGap = 8;

// Material's elevation as one soft shadow: deeper elevation, larger and lower shadow.
BoxShadow elevationShadow(const ButtonStyle& style) {
  // Example: elevation 4 gives a shadow 2 pixels down with a blur of 6 and no spread.
  return BoxShadow{style.shadowColor, QPointF(0, style.elevation / 2), style.elevation * 1.5, 0};
}

// Scales the alpha the colour already has rather than setting it: a colour at alpha 0.5 with
// opacity 0.38 ends at 0.19.
QColor withAlpha(QColor colour, qreal opacity) {
  colour.setAlphaF(colour.alphaF() * opacity);
  return colour;
}

}  // namespace

Button::Button(const QString& text, const ButtonStyle& style, QWidget* parent)
    : QAbstractButton(parent), _style(style) {
  KitAccessibility::install();
  ButtonKeys::install(this);
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Hidden until setBusy(true); placeBusyIndicator centres it.
  _busyIndicator = new ProgressCircle(this);
  _busyIndicator->setDiameter(kBusyIndicatorDiameter);
  _busyIndicator->setStrokeWidth(2);
  _busyIndicator->hide();
  _shadow = new ShadowCaster(this);
  // Called after _shadow is made, since updateShadow returns early while it is null.
  updateShadow();
}

Button::~Button() { delete _shadow.data(); }

void Button::setStyle(const ButtonStyle& style) {
  _style = style;
  updateShadow();
  updateGeometry();
  update();
}

void Button::setIconGlyph(const QString& glyph) {
  _iconGlyph = glyph;
  updateGeometry();
  update();
}

void Button::setBusy(bool busy) {
  _busy = busy;
  // Busy also disables the button, so clicks and ButtonKeys' enabled check refuse it;
  // setBusy(false) enables it again even if it was disabled before going busy.
  setEnabled(!busy);
  _busyIndicator->setVisible(busy);
  placeBusyIndicator();
  update();
}

QFont Button::labelFont() const {
  QFont font = this->font();
  // The pixel size is rounded, so a style size of 14.5 gives a 15-pixel font.
  font.setPixelSize(qRound(_style.fontPixelSize));
  font.setWeight(static_cast<QFont::Weight>(_style.fontWeight));
  if (_style.letterSpacing != 0)
    font.setLetterSpacing(QFont::AbsoluteSpacing, _style.letterSpacing);
  return font;
}

QSize Button::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  qreal contentWidth = metrics.horizontalAdvance(text());
  // The icon takes 1.3 times the font's pixel size plus the 8-pixel gap, the same sum paintEvent
  // uses to lay them out.
  if (!_iconGlyph.isEmpty()) contentWidth += _style.fontPixelSize * 1.3 + kIconGap;
  const qreal width = contentWidth + _style.padding.left() + _style.padding.right();
  const qreal height = metrics.height() + _style.padding.top() + _style.padding.bottom();
  // Example: a 60-pixel label with 24-pixel side padding, 10-pixel top and bottom padding and a
  // 20-pixel line gives 108x40, or minimumHeight if that is taller.
  return {qCeil(width), qMax(_style.minimumHeight, qCeil(height))};
}

// The minimum equals the hint, so a layout never squeezes the label below its full width.
QSize Button::minimumSizeHint() const { return sizeHint(); }

QColor Button::currentBackground() const {
  // A transparent background stays transparent when disabled instead of turning into
  // disabledBackground.
  if (_style.background.alpha() == 0) return Qt::transparent;
  return isEnabled() ? _style.background : _style.disabledBackground;
}

QColor Button::currentForeground() const {
  return isEnabled() ? _style.foreground : _style.disabledForeground;
}

void Button::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = rect();
  QPainterPath shape;
  shape.addRoundedRect(box, _style.borderRadius, _style.borderRadius);
  painter.fillPath(shape, currentBackground());

  // Hover and press tint the button with its own foreground, as Material's state layers do.
  qreal stateOpacity = 0;
  // Press wins over hover and focus; a disabled button gets no tint at all.
  if (isEnabled() && isDown())
    stateOpacity = 0.12;
  else if (isEnabled() && (_hovered || hasFocus()))
    stateOpacity = 0.08;
  if (stateOpacity > 0) painter.fillPath(shape, withAlpha(_style.foreground, stateOpacity));

  if (_style.borderWidth > 0 && _style.borderColor.alpha() > 0) {
    const qreal half = _style.borderWidth / 2;
    // A disabled border keeps its colour at 38% of its own alpha.
    painter.setPen(QPen(isEnabled() ? _style.borderColor : withAlpha(_style.borderColor, 0.38),
                        _style.borderWidth));
    painter.drawRoundedRect(box.adjusted(half, half, -half, -half), _style.borderRadius - half,
                            _style.borderRadius - half);
  }
  // While busy the background and border are drawn but the label and icon are left to the
  // indicator.
  if (_busy) return;

  const QFont font = labelFont();
  const QFontMetricsF metrics(font);
  const qreal iconSize = _iconGlyph.isEmpty() ? 0 : _style.fontPixelSize * 1.3;
  const qreal contentWidth =
      metrics.horizontalAdvance(text()) + (iconSize > 0 ? iconSize + kIconGap : 0);
  // Icon and label are centred as one group, so adding an icon shifts the text right by half the
  // icon and gap.
  qreal x = box.center().x() - contentWidth / 2;
  const QColor foreground = currentForeground();
  if (iconSize > 0) {
    Icon{_iconGlyph, iconSize, foreground}.paint(
        painter, QRectF(x, box.center().y() - iconSize / 2, iconSize, iconSize));
    x += iconSize + kIconGap;
  }
  painter.setFont(font);
  painter.setPen(foreground);
  painter.drawText(QRectF(x, box.top(), box.right() - x, box.height()),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
}

void Button::resizeEvent(QResizeEvent* event) {
  QAbstractButton::resizeEvent(event);
  // Keeps the indicator centred as the button changes size.
  placeBusyIndicator();
}

void Button::changeEvent(QEvent* event) {
  QAbstractButton::changeEvent(event);
  // The shadow depends on the enabled state, so it follows every enable or disable, including the
  // one setBusy makes.
  if (event->type() == QEvent::EnabledChange) updateShadow();
}

void Button::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void Button::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void Button::updateShadow() {
  auto* shadow = static_cast<ShadowCaster*>(_shadow.data());
  if (!shadow) return;
  // A disabled button lies flat, as Material draws it.
  const bool raised = _style.elevation > 0 && isEnabled();
  shadow->setShadows(raised ? QList<BoxShadow>{elevationShadow(_style)} : QList<BoxShadow>{},
                     _style.borderRadius);
}

void Button::placeBusyIndicator() {
  // The indicator's colour is taken from the style whenever it is placed, and it is centred at its
  // own size hint.
  _busyIndicator->setColor(_style.busyIndicatorColor);
  const QSize size = _busyIndicator->sizeHint();
  _busyIndicator->setGeometry(
      QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

}  // namespace corvane::ui
