/*
 * Builds a payment row from its payment map and the screen's PaymentCardActions. The type colour
 * is asked for once and tints the hover and press frames, the circle, the chip and the type text;
 * the icon and the apartment line come from the other callbacks. followLook recolours the circle
 * and the chip each time the card's look changes.
 */
#include "desktop_ui/cards/AnimatedPaymentCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "desktop_ui/cards/CardShading.h"
#include "platform/Value.h"
#include "records/RecordNames.h"
#include "records/RecordText.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "ui/ElidedLabel.h"
#include "ui/GlassPanel.h"
#include "ui/IconLabel.h"

namespace corvane::app {

namespace {

// This is the circle's fixed side; followLook uses half of it as the corner radius, which makes
// the panel round.
constexpr int kCircleDiameter = 44;

// The hover and press borders take the type colour at 50 % and 80 %, so each type outlines in its
// own colour.
ui::CardLooks looksFor(const QColor& typeColour) {
  ui::CardLooks looks;
  looks.borderRadius = 12;
  looks.idle = {AppColors::glassBg(), AppColors::glassBorder(), 1, CardShading::shadow(4, 0, 2)};
  looks.hovered = {withOpacity(Qt::white, 0.10), withOpacity(typeColour, 0.5), 1.5,
                   CardShading::shadow(12, 2, 4)};
  looks.pressed = {withOpacity(Qt::white, 0.15), withOpacity(typeColour, 0.8), 1.5,
                   CardShading::shadow(12, 2, 4)};
  return looks;
}

// A completed tap runs onTap, and the panel itself is not animated.
ui::CardMotion paymentMotion() {
  ui::CardMotion motion;
  motion.scaleCurve = ui::CardMotion::easeInOut();
  motion.pressMode = ui::CardPressMode::TapToAct;
  motion.panelAnimated = false;
  return motion;
}

}  // namespace

// colorForType is called twice. The base class is built before _payment and _actions exist, so its
// looks must read the parameters; _typeColour asks again once the members hold them.
AnimatedPaymentCard::AnimatedPaymentCard(QVariantMap payment, PaymentCardActions actions,
                                         QWidget* parent)
    : ui::AnimatedCard(looksFor(actions.colorForType(payment.value(keys::kType))), paymentMotion(),
                       parent),
      _payment(std::move(payment)),
      _actions(std::move(actions)),
      _typeColour(_actions.colorForType(_payment.value(keys::kType))) {
  setOnTap(_actions.onTap);
  buildContent();
  // Runs once before connecting, so the first paint already has the circle and the chip coloured.
  followLook();
  connect(this, &ui::AnimatedCard::lookChanged, this, &AnimatedPaymentCard::followLook);
}

void AnimatedPaymentCard::buildContent() {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(16);

  _typeCircle = new ui::GlassPanel({}, this);
  _typeCircle->setFixedSize(kCircleDiameter, kCircleDiameter);
  auto* circleLayout = new QHBoxLayout(_typeCircle);
  circleLayout->setContentsMargins(0, 0, 0, 0);
  circleLayout->addWidget(
      new ui::IconLabel({_actions.iconForType(_payment.value(keys::kType)), 20, Qt::white}), 0,
      Qt::AlignCenter);
  row->addWidget(_typeCircle, 0, Qt::AlignVCenter);

  // A missing montant prints as "0 DH", with RecordText::orFallback deciding what counts as
  // missing.
  const QString amount =
      RecordText::orFallback(_payment, keys::kMontant, QStringLiteral("0")) + QStringLiteral(" DH");
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(new ui::ElidedLabel(amount, {Qt::white, 18, QFont::Bold}, this));
  _apartmentInfo = new ui::ElidedLabel({}, {AppPalette::secondaryText(), 14, QFont::Medium}, this);
  texts->addWidget(_apartmentInfo);
  texts->addLayout(buildDetails());
  row->addLayout(texts, 1);

  _typeChip = new ui::GlassPanel({}, this);
  auto* chipLayout = new QHBoxLayout(_typeChip);
  chipLayout->setContentsMargins(12, 6, 12, 6);
  // The type is shown uppercased; a missing one shows CardShading::orNA's text, also uppercased.
  _typeText = new QLabel(CardShading::orNA(_payment, keys::kType).toUpper(), _typeChip);
  chipLayout->addWidget(_typeText);
  row->addWidget(_typeChip, 0, Qt::AlignVCenter);

  refreshApartmentInfo();
  setAccessibleName(amount);
}

QHBoxLayout* AnimatedPaymentCard::buildDetails() {
  auto* details = new QHBoxLayout();
  details->setSpacing(16);
  const ui::TextStyle detailStyle{AppPalette::mutedText(), 13};
  // The period keeps its own width while there is room and is cut first when there is not; the
  // method takes the rest of the line. A stretch beside them would take that rest instead.
  auto* period =
      new ui::ElidedLabel(QStringLiteral("Période: ") + CardShading::orNA(_payment, keys::kMois) +
                              '/' + CardShading::orNA(_payment, keys::kAnnee),
                          detailStyle, this);
  period->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  details->addWidget(period);
  details->addWidget(
      new ui::ElidedLabel(QStringLiteral("Méthode: ") + CardShading::orNA(_payment, keys::kMethode),
                          detailStyle, this),
      1);
  return details;
}

void AnimatedPaymentCard::refreshApartmentInfo() {
  const QVariant apartmentId = _payment.value(keys::kAppartementId);
  // A null appartementId leaves the line empty without asking the screen. A missing key gives an
  // invalid QVariant, which isNull also reports, so it is skipped too.
  _apartmentInfo->setText(apartmentId.isNull() ? QString()
                                               : _actions.apartmentInfoFor(apartmentId));
}

void AnimatedPaymentCard::followLook() {
  // Picks one of three strengths by the card's current look; the same value tints the circle and
  // the chip's text.
  const qreal strength = CardShading::byLook(*this, 1.0, 0.85, 0.90);
  ui::BoxDecoration circle;
  circle.color = withOpacity(_typeColour, strength);
  circle.borderRadius = kCircleDiameter / 2.0;
  _typeCircle->setDecoration(circle);

  ui::BoxDecoration chip;
  // The chip's fill stays faint, at 10 % to 15 % of the type colour depending on the look.
  chip.color = withOpacity(_typeColour, CardShading::byLook(*this, 0.10, 0.12, 0.15));
  chip.borderRadius = 8;
  _typeChip->setDecoration(chip);
  ui::TextStyle{withOpacity(_typeColour, strength), 12, QFont::DemiBold}.applyTo(_typeText);
}

}  // namespace corvane::app
