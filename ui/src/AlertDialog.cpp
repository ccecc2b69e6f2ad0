/*
 * Builds a rounded dialog card with a wrapped title, wrapped text and a row of buttons, each of
 * which closes the enclosing modal route with its own answer. confirm() fills one with a no and a
 * yes button, opens it through ModalDialog and waits on the route's answer.
 */
#include "ui/AlertDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/Button.h"
#include "ui/KitTheme.h"
#include "ui/ModalDialog.h"
#include "ui/ModalRoute.h"

#include <qcoro/qcorofuture.h>

namespace corvane::ui {

namespace {

constexpr int kRadius = 28;
constexpr int kPadding = 24;
constexpr int kMinWidth = 280;
constexpr int kMaxWidth = 560;

}  // namespace

AlertDialog::AlertDialog(const QString& title, const QString& text, QWidget* parent)
    : QWidget(parent), _background(KitTheme::current().dialogBackground) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  layout->setSpacing(16);
  _title = new QLabel(title, this);
  _title->setWordWrap(true);
  QFont titleFont = _title->font();
  titleFont.setPixelSize(24);
  _title->setFont(titleFont);
  _title->setStyleSheet(QStringLiteral("color: white;"));
  // An empty title or text hides its label, and the layout then leaves out the spacing around it.
  _title->setVisible(!title.isEmpty());
  _text = new QLabel(text, this);
  _text->setWordWrap(true);
  QFont textFont = _text->font();
  textFont.setPixelSize(14);
  _text->setFont(textFont);
  _text->setStyleSheet(QStringLiteral("color: #B0B0B0;"));
  _text->setVisible(!text.isEmpty());
  _actions = new QHBoxLayout();
  _actions->setSpacing(8);
  // The stretch goes in first, so the buttons added later line up at the right end in the order
  // they are added.
  _actions->addStretch(1);
  layout->addWidget(_title);
  layout->addWidget(_text);
  layout->addSpacing(8);
  layout->addLayout(_actions);
}

QCoro::Task<Confirmation> AlertDialog::confirm(QWidget* context, ConfirmationRequest request) {
  auto* dialog = new AlertDialog(request.title, request.text);
  if (request.background.isValid()) dialog->setBackground(request.background);
  // No is added before yes, so yes sits at the far right; their answers are false and true.
  dialog->addAction(request.noLabel, request.noStyle, false);
  dialog->addAction(request.yesLabel, request.yesStyle, true);
  // Named rather than a temporary: g++ 12 destroys a temporary of a co_await expression twice.
  const QFuture<QVariant> answered = ModalDialog::open(context, dialog)->answer();
  const QVariant answer = co_await answered;
  // An invalid answer means the route closed without a button press, so it counts as dismissed.
  if (!answer.isValid()) co_return Confirmation::Dismissed;
  co_return answer.toBool() ? Confirmation::Yes : Confirmation::No;
}

Button* AlertDialog::addAction(const QString& label, const ButtonStyle& style,
                               const QVariant& answer) {
  auto* button = new Button(label, style, this);
  _actions->addWidget(button);
  connect(button, &Button::clicked, this, [this, answer] {
    // With no enclosing route, a click does nothing.
    if (ModalRoute* route = ModalRoute::of(this)) route->close(answer);
  });
  return button;
}

void AlertDialog::setBackground(const QColor& color) {
  _background = color;
  update();
}

QSize AlertDialog::sizeHint() const {
  const QSize hint = QWidget::sizeHint();
  // The width is clamped: a natural width of 700 becomes 560, and the height then follows the
  // wrapped labels at that width when the layout supports height-for-width.
  const int width = qBound(kMinWidth, hint.width(), kMaxWidth);
  return {width, layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : hint.height()};
}

void AlertDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  painter.fillPath(shape, _background);
}

}  // namespace corvane::ui
