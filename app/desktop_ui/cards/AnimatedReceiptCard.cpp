/*
 * Builds the receipt card and drives its action area: the PDF and delete buttons on the right,
 * which open while the pointer is over the card or one of them has keyboard focus. Look changes
 * run followLook, which recolours the icon box, the icon and the amount line, and
 * followActionArea, which runs _actionReveal from the area's current openness toward 0 or 1. Each
 * animation step sets _actionOpen, scales the area's width from 0 to kActionAreaWidth, fades it
 * through a temporary opacity effect, and hides it at 0.
 */
#include "desktop_ui/cards/AnimatedReceiptCard.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "desktop_ui/cards/CardShading.h"
#include "records/RecordNames.h"
#include "records/RecordText.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/ElidedLabel.h"
#include "ui/GlassPanel.h"
#include "ui/IconButton.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"

namespace corvane::app {

namespace {

constexpr int kIconBoxSize = 56;

ui::CardLooks receiptLooks() {
  const QColor cyan = AppPalette::cyanAccent();
  ui::CardLooks looks;
  looks.borderRadius = 16;
  looks.idle = {AppColors::glassBg(), AppColors::glassBorder(), 1, CardShading::shadow(6, 1, 2)};
  looks.hovered = {withOpacity(Qt::white, 0.10), withOpacity(cyan, 0.5), 2,
                   CardShading::shadow(12, 2, 4)};
  looks.pressed = {withOpacity(Qt::white, 0.15), withOpacity(cyan, 0.8), 2,
                   CardShading::shadow(12, 2, 4)};
  // A press without the pointer over the card (a touch) keeps the idle frame's width and shadow.
  looks.pressedUnhovered = {withOpacity(Qt::white, 0.15), withOpacity(cyan, 0.8), 1,
                            CardShading::shadow(6, 1, 2)};
  return looks;
}

ui::CardMotion receiptMotion() {
  ui::CardMotion motion;
  motion.scaleCurve = ui::CardMotion::easeOut();
  // LookOnly is used and no onTap is set, so a press only changes the frame; the card's actions
  // are its two buttons.
  motion.pressMode = ui::CardPressMode::LookOnly;
  motion.panelAnimated = true;
  motion.panelCurve = QEasingCurve(QEasingCurve::Linear);
  return motion;
}

}  // namespace

AnimatedReceiptCard::AnimatedReceiptCard(QVariantMap receipt, ReceiptCardContent content,
                                         QWidget* parent)
    : ui::AnimatedCard(receiptLooks(), receiptMotion(), parent),
      _receipt(std::move(receipt)),
      _content(std::move(content)) {
  buildContent();
  // These are the initial 0 to 1 settings; followActionArea replaces start, end and duration on
  // each run.
  _actionReveal.setDuration(kLookMilliseconds);
  _actionReveal.setStartValue(0.0);
  _actionReveal.setEndValue(1.0);
  connect(&_actionReveal, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    // _actionOpen is set first because fadeActionArea and actionAreaOpacity read it. The area
    // hides only at exactly 0, so while closing it stays visible and narrows; at 0.5 its width is
    // qRound(kActionAreaWidth × 0.5).
    _actionOpen = value.toReal();
    _actionArea->setFixedWidth(qRound(kActionAreaWidth * _actionOpen));
    fadeActionArea();
    _actionArea->setVisible(_actionOpen > 0);
  });
  followLook();
  connect(this, &ui::AnimatedCard::lookChanged, this, [this] {
    // Both run on every look change, because the pointer entering or leaving is what opens or
    // closes the action area.
    followLook();
    followActionArea();
  });
}

void AnimatedReceiptCard::buildContent() {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 16, 20, 16);
  row->setSpacing(16);

  _iconBox = new ui::GlassPanel({}, this);
  _iconBox->setFixedSize(kIconBoxSize, kIconBoxSize);
  auto* boxLayout = new QHBoxLayout(_iconBox);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  _icon = new ui::IconLabel({ui::MaterialIcons::receipt, 28, AppPalette::cyanAccent()});
  boxLayout->addWidget(_icon, 0, Qt::AlignCenter);
  row->addWidget(_iconBox, 0, Qt::AlignVCenter);

  const QString number =
      QStringLiteral("Reçu N° ") + CardShading::orNA(_receipt, keys::kReceiptNumber);
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(new ui::ElidedLabel(number, {Qt::white, 18, QFont::Bold}, this));
  _amountLine = new ui::ElidedLabel(
      RecordText::orFallback(_receipt, keys::kMontant, QStringLiteral("0")) +
          QStringLiteral(" DH - ") + CardShading::orNA(_receipt, keys::kMethode),
      {}, this);
  texts->addWidget(_amountLine);
  texts->addWidget(
      new ui::ElidedLabel(QStringLiteral("Période: ") + CardShading::orNA(_receipt, keys::kPeriode),
                          {AppPalette::secondaryText(), 13}, this));
  texts->addWidget(new ui::ElidedLabel(QStringLiteral("Appartement: ") + _content.apartmentInfo,
                                       {AppPalette::mutedText(), 13}, this));
  texts->addWidget(new ui::ElidedLabel(QStringLiteral("Créé le: ") + _content.dateText,
                                       {AppPalette::mutedText(), 12}, this));
  row->addLayout(texts, 1);
  row->addWidget(buildActionArea(), 0, Qt::AlignVCenter);
  setAccessibleName(number);
}

QWidget* AnimatedReceiptCard::buildActionArea() {
  _actionArea = new QWidget(this);
  auto* buttons = new QHBoxLayout(_actionArea);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(8);
  _pdfButton = addAction(_actionArea, ui::MaterialIcons::pictureAsPdf,
                         QStringLiteral("Générer PDF"), QColor::fromRgba(0xFF1E88E5),
                         QColor::fromRgba(0xFFE3F2FD), QColor::fromRgba(0xFF90CAF9));
  // Each click goes through _content's callback, and does nothing when that callback is empty.
  connect(_pdfButton, &QAbstractButton::clicked, this, [this] {
    if (_content.onGeneratePdf) _content.onGeneratePdf();
  });
  _deleteButton = addAction(_actionArea, ui::MaterialIcons::deleteOutline,
                            QStringLiteral("Supprimer"), QColor::fromRgba(0xFFE53935),
                            QColor::fromRgba(0xFFFFEBEE), QColor::fromRgba(0xFFEF9A9A));
  connect(_deleteButton, &QAbstractButton::clicked, this, [this] {
    if (_content.onDelete) _content.onDelete();
  });
  // The area starts closed, zero wide and hidden, until followActionArea first opens it.
  _actionArea->setFixedWidth(0);
  _actionArea->hide();
  return _actionArea;
}

ui::IconButton* AnimatedReceiptCard::addAction(QWidget* area, const QString& glyph,
                                               const QString& name, const QColor& icon,
                                               const QColor& fill, const QColor& border) {
  auto* box = new ui::GlassPanel({fill, std::nullopt, border, 1, 10, {}}, area);
  auto* boxLayout = new QHBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  auto* button = new ui::IconButton({glyph, 20, icon}, name, box);
  // TabFocus keeps a click from moving focus onto the button; the card filters the button's events
  // to follow focus arriving and leaving.
  button->setTooltipShown(true);
  button->setFocusPolicy(Qt::TabFocus);
  button->installEventFilter(this);
  boxLayout->addWidget(button);
  area->layout()->addWidget(box);
  return button;
}

bool AnimatedReceiptCard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    // Moving the focus from the card onto its buttons must keep them open.
    QMetaObject::invokeMethod(this, &AnimatedReceiptCard::followActionArea, Qt::QueuedConnection);
  }
  // Nothing is consumed here; the base class decides.
  return ui::AnimatedCard::eventFilter(watched, event);
}

bool AnimatedReceiptCard::buttonHasFocus() const {
  return _pdfButton->hasFocus() || _deleteButton->hasFocus();
}

void AnimatedReceiptCard::followActionArea() {
  const bool wanted = isHovered() || buttonHasFocus();
  // Only a change of wish restarts the reveal; look changes that keep the same wish leave a
  // running reveal alone.
  if (wanted == _actionsWanted) return;
  _actionsWanted = wanted;
  const qreal now = actionAreaOpacity();
  _actionReveal.stop();
  _actionReveal.setStartValue(now);
  _actionReveal.setEndValue(wanted ? 1.0 : 0.0);
  // The duration scales with the distance left: closing from 0.6 takes 60 % of kLookMilliseconds.
  // It is at least 1, so a zero duration is never set.
  _actionReveal.setDuration(qMax(1, qRound(kLookMilliseconds * qAbs((wanted ? 1.0 : 0.0) - now))));
  // The area is shown before starting so the opening frames are visible; on closing, the value
  // handler hides it when it reaches 0.
  if (wanted) _actionArea->setVisible(true);
  _actionReveal.start();
}

int AnimatedReceiptCard::actionAreaWidth() const {
  // A hidden area counts as 0 wide, whatever width it was last given.
  return _actionArea->isVisible() ? _actionArea->width() : 0;
}

qreal AnimatedReceiptCard::actionAreaOpacity() const { return _actionOpen; }

void AnimatedReceiptCard::fadeActionArea() {
  // The fading effect lives only while the area opens or closes: a card holding an effect in
  // its parts is drawn through an image of itself, which a resting list must not pay for.
  const bool fading = _actionOpen > 0 && _actionOpen < 1;
  // The effect is made on the first in-between value, with the area as its parent.
  if (fading && !_actionOpacity) {
    _actionOpacity = new QGraphicsOpacityEffect(_actionArea);
    _actionArea->setGraphicsEffect(_actionOpacity);
  }
  if (fading) {
    _actionOpacity->setOpacity(_actionOpen);
  } else if (_actionOpacity) {
    // Setting no effect makes the widget delete the current one, so the pointer is cleared and the
    // next fade makes a new effect.
    _actionArea->setGraphicsEffect(nullptr);
    _actionOpacity = nullptr;
  }
}

void AnimatedReceiptCard::followLook() {
  const QColor cyan = AppPalette::cyanAccent();
  ui::BoxDecoration box;
  box.color = withOpacity(cyan, CardShading::byLook(*this, 0.10, 0.20, 0.30));
  box.borderRadius = 12;
  _iconBox->setDecoration(box);
  // The icon dims to 80 % only while hovered and not pressed.
  const bool dimmed = isHovered() && !isPressed();
  _icon->setColor(withOpacity(cyan, dimmed ? 0.8 : 1.0));
  // The amount line is full cyan while pressed and 80 % otherwise.
  ui::TextStyle{withOpacity(cyan, isPressed() ? 1.0 : 0.8), 16, QFont::DemiBold}.applyTo(
      _amountLine);
}

}  // namespace corvane::app
