/*
 * A Material-style text field: a QLineEdit for one line or a BoundedPlainTextEdit for several,
 * with the box, border, label and icons painted or placed by the field itself around the editor.
 * applyDecoration pushes the decoration's font, colours, accessible texts and icons to the
 * children and lays them out again; layoutChildren centres editor and icons in the box below the
 * label's top space; paintEvent draws the fill, a border opened where the floating label sits, and
 * the label. Editor changes pass through editorTextChanged, which emits textChanged for each
 * accepted change and edited only when _assigning does not mark it as the program's.
 */
#include "ui/TextField.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QtMath>

#include "BoundedPlainTextEdit.h"
#include "StyleSheetColour.h"
#include "ui/IconButton.h"
#include "ui/IconLabel.h"

namespace corvane::ui {

namespace {

// Side of the square each prefix or suffix icon takes at a box edge, and the least box height
// while an icon is shown.
constexpr int kIconBox = 48;
// Floating label size as a share of the text size: 16-pixel text gives a 12-pixel label.
constexpr qreal kFloatingScale = 0.75;
// Pixels of border left open on each side of the floating label's text.
constexpr qreal kLabelGap = 4;

}  // namespace

TextField::TextField(const InputDecoration& decoration, QWidget* parent)
    : TextField(decoration, 1, parent) {}

TextField::TextField(const InputDecoration& decoration, int lines, QWidget* parent)
    : QWidget(parent), _decoration(decoration), _lines(qMax(1, lines)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
  const auto changed = [this] { editorTextChanged(); };
  if (_lines == 1) {
    _edit = new QLineEdit(this);
    _edit->setFrame(false);
    _input = _edit;
    connect(_edit, &QLineEdit::textChanged, this, changed);
  } else {
    _area = new BoundedPlainTextEdit(this);
    _area->setFrameShape(QFrame::NoFrame);
    _area->setTabChangesFocus(true);
    _area->document()->setDocumentMargin(0);
    _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _input = _area;
    connect(_area, &QPlainTextEdit::textChanged, this, changed);
  }
  // The filter sees the editor's focus changes; the focus proxy hands focus given to the field on
  // to the editor.
  _input->installEventFilter(this);
  setFocusProxy(_input);
  _prefix = new IconLabel({}, this);
  _suffix = new IconLabel({}, this);
  applyDecoration();
}

void TextField::setDecoration(const InputDecoration& decoration) {
  _decoration = decoration;
  applyDecoration();
}

QString TextField::text() const { return _edit ? _edit->text() : _area->toPlainText(); }

void TextField::setText(const QString& text) {
  // Marks the change as the program's until the scope ends: editorTextChanged then lets it through
  // even when read-only and emits no edited.
  const QScopedValueRollback assigning(_assigning, true);
  if (_edit) {
    _edit->setText(text);
  } else if (text != _area->toPlainText()) {
    _area->setBoundedText(text);
  }
}

void TextField::editorTextChanged() {
  // Qt's editors take a screen reader's text even when read-only or disabled, where no key can
  // change it: the text they held is put back at once.
  if (!_assigning && !acceptsEdits()) {
    // setText sets _assigning, so this reenters editorTextChanged as a program change and emits
    // textChanged with the held text, never edited.
    setText(_held);
    return;
  }
  // The last accepted text, the one put back when a change is refused.
  _held = text();
  updatePlaceholder();
  update();
  emit textChanged(_held);
  if (!_assigning) emit edited(_held);
}

bool TextField::acceptsEdits() const { return isEnabled() && !isReadOnly(); }

void TextField::setObscured(bool obscured) {
  if (_edit) _edit->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
}

bool TextField::isObscured() const { return _edit && _edit->echoMode() == QLineEdit::Password; }

void TextField::setReadOnly(bool readOnly) {
  if (_edit) {
    _edit->setReadOnly(readOnly);
  } else {
    _area->setReadOnly(readOnly);
  }
}

void TextField::setMaxLength(int maxLength) {
  const QScopedValueRollback cutting(_assigning, true);  // a cut the program makes, not an edit
  if (_edit) {
    _edit->setMaxLength(maxLength);
  } else {
    _area->setMaxLength(maxLength);
  }
}

void TextField::setSuffixAction(const QString& glyph, const QString& accessibleName,
                                std::function<void()> onPressed, bool tooltip) {
  _decoration.suffixIcon = glyph;
  // The button is made on the first call; later calls reuse it and swap only its handler and
  // texts.
  if (!_suffixButton) {
    _suffixButton = new IconButton(Icon{glyph, _decoration.iconSize, _decoration.suffixIconColor},
                                   accessibleName, this);
  }
  // Drops the earlier click handler, connected with this as its context, so only the new action
  // runs.
  _suffixButton->disconnect(this);
  connect(_suffixButton, &IconButton::clicked, this, [action = std::move(onPressed)] {
    if (action) action();
  });
  _suffixButton->setAccessibleName(accessibleName);
  _suffixButton->setText(accessibleName);
  _suffixButton->setTooltipShown(tooltip);
  applyDecoration();
}

void TextField::setSuffixGlyph(const QString& glyph) {
  // A search field asks at every keystroke; the decoration is applied again only on a change.
  if (glyph == _decoration.suffixIcon) return;
  _decoration.suffixIcon = glyph;
  applyDecoration();
}

bool TextField::isReadOnly() const { return _edit ? _edit->isReadOnly() : _area->isReadOnly(); }

bool TextField::hasFocusedInput() const { return _input->hasFocus(); }

bool TextField::isLabelFloating() const {
  // Floats only with a label and with either focus in the editor or some text.
  return !_decoration.labelText.isEmpty() && (hasFocusedInput() || !text().isEmpty());
}

QColor TextField::currentBorderColor() const {
  return hasFocusedInput() ? _decoration.focusedBorderColor : _decoration.borderColor;
}

qreal TextField::currentBorderWidth() const {
  return hasFocusedInput() ? _decoration.focusedBorderWidth : _decoration.borderWidth;
}

QFont TextField::textFont() const {
  QFont font = this->font();
  font.setPixelSize(qRound(_decoration.fontPixelSize));
  return font;
}

QFont TextField::floatingLabelFont() const {
  QFont font = textFont();
  font.setPixelSize(qRound(_decoration.fontPixelSize * kFloatingScale));
  return font;
}

qreal TextField::labelTopSpace() const {
  // The floating label sits on the top border line: half of it lies above the box.
  if (_decoration.labelText.isEmpty()) return 0;
  return QFontMetricsF(floatingLabelFont()).height() / 2;
}

qreal TextField::lineHeight() const { return QFontMetricsF(textFont()).height(); }

// Lines times line height, rounded up, plus 4: three lines of 19.2 pixels give 58 + 4 = 62.
int TextField::editHeight() const { return qCeil(lineHeight() * _lines) + 4; }

QRectF TextField::frameRect() const {
  // The box proper, below the half of the floating label that stands above it.
  return QRectF(0, labelTopSpace(), width(), height() - labelTopSpace());
}

QSize TextField::sizeHint() const {
  const QMargins& padding = _decoration.contentPadding;
  // The padded editor, or 48 pixels when either icon is shown, whichever is taller.
  const int box =
      qMax(editHeight() + padding.top() + padding.bottom(),
           _decoration.prefixIcon.isEmpty() && _decoration.suffixIcon.isEmpty() ? 0 : kIconBox);
  return {200, qCeil(labelTopSpace()) + box};
}

// The height is the hint's, in keeping with the fixed vertical size policy.
QSize TextField::minimumSizeHint() const { return {80, sizeHint().height()}; }

void TextField::applyDecoration() {
  _input->setFont(textFont());
  // The editor draws only text: the field paints its own box, label and icons.
  _input->setStyleSheet(
      QStringLiteral("%1 { background: transparent; border: none; padding: 0px; color: %2; "
                     "lineedit-password-character: 8226; }")
          .arg(_edit ? QStringLiteral("QLineEdit") : QStringLiteral("QPlainTextEdit"),
               styleSheetColour(_decoration.textColor)));
  // The hint colour goes through the palette's PlaceholderText role, which the style sheet above
  // leaves alone.
  QPalette palette = _input->palette();
  palette.setColor(QPalette::PlaceholderText, _decoration.hintColor);
  palette.setColor(QPalette::Text, _decoration.textColor);
  _input->setPalette(palette);
  // Without a label the hint names the field; with one, the hint becomes its description.
  _input->setAccessibleName(_decoration.labelText.isEmpty() ? _decoration.hintText
                                                            : _decoration.labelText);
  _input->setAccessibleDescription(_decoration.labelText.isEmpty() ? QString()
                                                                   : _decoration.hintText);

  _prefix->setIcon(Icon{_decoration.prefixIcon, _decoration.iconSize, _decoration.prefixIconColor});
  _prefix->setVisible(!_decoration.prefixIcon.isEmpty());
  const Icon suffix{_decoration.suffixIcon, _decoration.iconSize, _decoration.suffixIconColor};
  _suffix->setIcon(suffix);
  // With a suffix action the button shows the suffix icon, so the plain icon stays hidden.
  _suffix->setVisible(!_decoration.suffixIcon.isEmpty() && !_suffixButton);
  if (_suffixButton) {
    _suffixButton->setIcon(suffix);
    _suffixButton->setVisible(!_decoration.suffixIcon.isEmpty());
  }
  updatePlaceholder();
  updateGeometry();
  // A shown or hidden icon changes the side insets, so the children are placed again.
  layoutChildren();
  update();
}

void TextField::updatePlaceholder() {
  // Material shows the hint only once the label has moved out of the way.
  const bool hintShown = _decoration.labelText.isEmpty() || hasFocusedInput();
  const QString hint = hintShown ? _decoration.hintText : QString();
  if (_edit) {
    _edit->setPlaceholderText(hint);
  } else {
    _area->setPlaceholderText(hint);
  }
}

void TextField::layoutChildren() {
  const QRectF frame = frameRect();
  const QMargins& padding = _decoration.contentPadding;
  // Each side takes its padding, or the whole 48-pixel icon box when an icon is there.
  const int left = _decoration.prefixIcon.isEmpty() ? padding.left() : kIconBox;
  const int right = _decoration.suffixIcon.isEmpty() ? padding.right() : kIconBox;
  // Centres the editor in the box: a box centre of 30 and an edit height of 24 give a top of 18.
  const int editTop = qRound(frame.center().y() - editHeight() / 2.0);
  _input->setGeometry(left, editTop, qMax(0, width() - left - right), editHeight());
  const int iconTop = qRound(frame.center().y() - kIconBox / 2.0);
  const QSize iconSize = _prefix->sizeHint();
  // Centres the icon's own size inside its 48-pixel square.
  const QPoint iconOffset((kIconBox - iconSize.width()) / 2, (kIconBox - iconSize.height()) / 2);
  _prefix->setGeometry(QRect(QPoint(0, iconTop) + iconOffset, iconSize));
  _suffix->setGeometry(QRect(QPoint(width() - kIconBox, iconTop) + iconOffset, iconSize));
  // The button fills the whole square, a larger press target than the icon itself.
  if (_suffixButton) _suffixButton->setGeometry(width() - kIconBox, iconTop, kIconBox, kIconBox);
}

void TextField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = frameRect();
  const qreal radius = _decoration.borderRadius;
  QPainterPath shape;
  shape.addRoundedRect(frame, radius, radius);
  if (_decoration.filled) painter.fillPath(shape, _decoration.fillColor);

  const bool floating = isLabelFloating();
  const QFont labelFont = floating ? floatingLabelFont() : textFont();
  const QFontMetricsF labelMetrics(labelFont);
  // The floating label starts at the left padding or the corner radius, whichever is larger, so it
  // clears the curve.
  const qreal floatingX = qMax<qreal>(_decoration.contentPadding.left(), radius);
  QRectF labelBox;
  if (floating) {
    // Floating, it starts at the widget's top, so labelTopSpace puts its middle on the box's top
    // line.
    labelBox = QRectF(floatingX, 0, labelMetrics.horizontalAdvance(_decoration.labelText),
                      labelMetrics.height());
  } else if (!_decoration.labelText.isEmpty()) {
    // At rest on the first line: the middle of a one-line box, the top line of a taller one.
    const qreal restY = _lines == 1 ? frame.center().y() : _input->y() + lineHeight() / 2;
    labelBox = QRectF(_input->x(), restY - labelMetrics.height() / 2,
                      qMax(0.0, _input->width() * 1.0), labelMetrics.height());
  }

  const qreal lineWidth = currentBorderWidth();
  if (lineWidth > 0) {
    painter.save();
    if (floating) {
      // The border opens where the floating label rests on it.
      QPainterPath open;
      open.addRect(rect());
      QPainterPath gap;
      gap.addRect(labelBox.adjusted(-kLabelGap, 0, kLabelGap, 0));
      painter.setClipPath(open.subtracted(gap));
    }
    // A pen is centred on its path, so the rect is inset by half the width to keep the stroke
    // inside the box, and the radius shrinks to match.
    const qreal half = lineWidth / 2;
    painter.setPen(QPen(currentBorderColor(), lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(half, half, -half, -half), radius - half, radius - half);
    painter.restore();
  }

  // At rest the label takes the hint's place inside the box, unless there is text.
  if (!_decoration.labelText.isEmpty() && (floating || text().isEmpty())) {
    painter.setFont(labelFont);
    painter.setPen(_decoration.labelColor);
    // A floating label is cut to the width less its inset on both sides; at rest, to the editor's
    // width.
    painter.drawText(
        labelBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        labelMetrics.elidedText(_decoration.labelText, Qt::ElideRight,
                                floating ? width() - 2 * floatingX : labelBox.width()));
  }
}

void TextField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The children are placed again at each new size, after the base handler.
  layoutChildren();
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
  // Focus shows or hides the hint and changes the border and label, so both are refreshed.
  if (watched == _input &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    updatePlaceholder();
    update();
  }
  return QWidget::eventFilter(watched, event);
}

void TextField::mousePressEvent(QMouseEvent* event) {
  // A click anywhere in the box (on the label, the padding) puts the caret in the field.
  _input->setFocus(Qt::MouseFocusReason);
  // Accepted, so the press does not pass on to the parent.
  event->accept();
}

}  // namespace corvane::ui
