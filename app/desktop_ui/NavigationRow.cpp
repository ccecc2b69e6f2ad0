/*
 * Draws and drives one sidebar row as a checkable button whose check state is the selection. The
 * shell calls setSelected, which switches the icon and title style at once through applyLook. It
 * also animates _selectionAmount, which paintEvent reads to fade the blue tint, the border and the
 * cyan dot in or out. Hover and focus are painted on top, and a click never changes the check
 * state by itself.
 */
#include "desktop_ui/NavigationRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "desktop_ui/NavigationRowAccessible.h"
#include "theme/AppPalette.h"
#include "ui/ButtonKeys.h"
#include "ui/IconLabel.h"
#include "ui/TextStyle.h"

namespace corvane::app {

namespace {

constexpr int kTintMilliseconds = 200;
constexpr qreal kRadius = 12;
constexpr qreal kDotDiameter = 8;
constexpr qreal kDotGlow = 6;
constexpr int kDotSpace = 28;

}  // namespace

NavigationRow::NavigationRow(const NavigationItem& item, QWidget* parent)
    : QAbstractButton(parent), _item(item) {
  // Registers the accessibility factory; later rows calling it again add nothing.
  NavigationRowAccessible::install();
  ui::ButtonKeys::install(this);
  setText(item.title);
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  auto* layout = new QHBoxLayout(this);
  // The right margin of kDotSpace keeps the texts clear of the strip where the dot is painted.
  layout->setContentsMargins(16, 8, kDotSpace, 8);
  layout->setSpacing(16);
  _icon = new ui::IconLabel(ui::Icon{item.icon, 24, AppPalette::secondaryText()}, this);
  layout->addWidget(_icon, 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  _title = new QLabel(item.title, this);
  _subtitle = new QLabel(item.subtitle, this);
  ui::TextStyle{AppPalette::mutedText(), 12, 0, 0}.applyTo(_subtitle);
  texts->addWidget(_title);
  texts->addWidget(_subtitle);
  layout->addLayout(texts, 1);
  // The child widgets let mouse events through, so hover and clicks land on the row itself.
  for (QWidget* part : std::initializer_list<QWidget*>{_icon, _title, _subtitle})
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Inside a button a label would take the button's text colour; these keep their own.
  _title->setForegroundRole(QPalette::WindowText);
  _subtitle->setForegroundRole(QPalette::WindowText);

  _tint.setDuration(kTintMilliseconds);
  _tint.setEasingCurve(QEasingCurve::InOutCubic);
  // Each animation step stores the amount and repaints; the icon and title do not follow the
  // animation.
  connect(&_tint, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _selectionAmount = value.toReal();
    update();
  });
  // A new row is unchecked, so this gives it the idle icon and title style.
  applyLook();
}

void NavigationRow::setSelected(bool selected, bool animated) {
  // Asking for the current state again does nothing, so a running tint is not restarted.
  if (selected == isChecked()) return;
  setChecked(selected);
  applyLook();
  _tint.stop();
  if (!animated) {
    _selectionAmount = selected ? 1.0 : 0.0;
    update();
    return;
  }
  // Starting from the current amount lets a reversal mid-change continue from where it is:
  // deselecting at 0.4 animates from 0.4 to 0 over the full 200 ms.
  _tint.setStartValue(_selectionAmount);
  _tint.setEndValue(selected ? 1.0 : 0.0);
  _tint.start();
}

void NavigationRow::applyLook() {
  const bool selected = isChecked();
  _icon->setIcon(ui::Icon{selected ? _item.activeIcon : _item.icon, 24,
                          selected ? AppPalette::cyanAccent() : AppPalette::secondaryText()});
  ui::TextStyle title{selected ? QColor(Qt::white) : AppPalette::secondaryText(), 15,
                      selected ? QFont::DemiBold : QFont::Normal, 0};
  title.applyTo(_title);
}

// The row's height follows its layout, so it fits the icon and both text lines.
QSize NavigationRow::sizeHint() const { return layout()->sizeHint(); }

void NavigationRow::nextCheckState() {
  // A click asks the shell for this section; the shell sets the selection.
}

void NavigationRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1-wide border on pixel centres so it stays sharp.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, kRadius, kRadius);
  const QColor blue = AppPalette::primaryBlue();
  if (_selectionAmount > 0) {
    // The fill and border alphas scale with the amount: at 0.5 the fill alpha is 0.075 and the
    // border alpha is 0.25.
    painter.fillPath(shape, withOpacity(blue, 0.15 * _selectionAmount));
    painter.setPen(QPen(withOpacity(blue, 0.5 * _selectionAmount), 1));
    painter.drawPath(shape);
  }
  if (_hovered) painter.fillPath(shape, withOpacity(QColor(Qt::white), 0.04));
  if (hasFocus()) {
    // The keyboard's place in the sidebar, drawn inside the row so the list never shifts.
    painter.setPen(QPen(AppPalette::cyanAccent(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), kRadius - 1, kRadius - 1);
  }
  if (_selectionAmount <= 0) return;

  // The dot is centred in the reserved right strip, 14 from the edge. Its glow reaches 4 + 6 = 10
  // from the centre and fades to transparent.
  const QPointF centre(width() - kDotSpace / 2.0, height() / 2.0);
  const qreal glowRadius = kDotDiameter / 2 + kDotGlow;
  QRadialGradient glow(centre, glowRadius);
  const QColor cyan = AppPalette::cyanAccent();
  glow.setColorAt(0, withOpacity(cyan, 0.6 * _selectionAmount));
  glow.setColorAt(1, withOpacity(cyan, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(centre, glowRadius, glowRadius);
  painter.setBrush(withOpacity(cyan, _selectionAmount));
  painter.drawEllipse(centre, kDotDiameter / 2, kDotDiameter / 2);
}

void NavigationRow::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void NavigationRow::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace corvane::app
