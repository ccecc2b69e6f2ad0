/*
 * Builds the apartment card's widgets and keeps them in step with the card's hover and press state
 * and with the apartment's latest payment. The constructor lays out the top row, the glowing
 * title, the floor line, the status chip and the owner row, then ties lookChanged to _followLook.
 * The status comes from `known` when it knows the apartment, otherwise from a payments query left
 * running; either way _showStatus redraws the chip from _lastPaymentLabel.
 */
#include "desktop_ui/cards/AnimatedApartmentCard.h"

#include <qcoro/qcorofuture.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

#include "desktop_ui/cards/LatestPayment.h"
#include "platform/Value.h"
#include "records/ConsoleLine.h"
#include "records/LoadedRecords.h"
#include "records/RecordNames.h"
#include "services/AppServices.h"
#include "theme/AppColors.h"
#include "theme/AppPalette.h"
#include "theme/StatusColors.h"
#include "ui/ElidedLabel.h"
#include "ui/GlassPanel.h"
#include "ui/IconLabel.h"
#include "ui/MaterialIcons.h"
#include "ui/StillShown.h"
#include "ui/StyledLabel.h"

namespace corvane::app {

namespace {

// These are the text and icon colours of the status chip for each state; the chip's own fill and
// border use StatusColors.
const QColor kStatusRed = QColor::fromRgba(0xFFD32F2F);
const QColor kStatusGreen = QColor::fromRgba(0xFF388E3C);
const QColor kBadgeText = QColor::fromRgba(0xFF69F0AE);

// Gives the idle, hovered and pressed frames plus a corner radius of 16. Hovered and pressed share
// the raised shadow and border width 1.5, and differ only in fill and border colour.
ui::CardLooks apartmentLooks() {
  const QColor shadow(0, 0, 0, 77);
  const ui::BoxShadow resting{shadow, {0, 2}, 4, 0};
  const ui::BoxShadow raised{shadow, {0, 4}, 12, 2};
  return {
      {AppColors::glassBg(), AppColors::glassBorder(), 1, resting},
      {withOpacity(Qt::white, 0.1), withOpacity(AppPalette::cyanAccent(), 0.5), 1.5, raised},
      {withOpacity(Qt::white, 0.15), AppPalette::primaryBlue(), 1.5, raised},
      16,
  };
}

ui::CardMotion apartmentMotion() {
  return {ui::CardMotion::easeInOut(), ui::CardPressMode::TapToAct, true,
          ui::CardMotion::easeInOut()};
}

// A stored value as the card prints it: its text form, or `absent` when it is missing or null.
QString shown(const QVariantMap& record, const QString& key, const QString& absent) {
  const QVariant value = record.value(key);
  // A missing key gives an invalid QVariant and a stored null gives a null one; both print as
  // `absent`, so a card with no numero is titled "Appartement N/A".
  if (!value.isValid() || value.isNull()) return absent;
  return platform::textForm(value);
}

// The border has width 1 only when its colour has some alpha, so the default transparent border
// draws nothing: filled(c, 12) is a plain rounded fill.
ui::BoxDecoration filled(const QColor& fill, qreal radius, const QColor& border = Qt::transparent) {
  return {fill, std::nullopt, border, border.alpha() ? 1.0 : 0.0, radius, {}};
}

QWidget* centred(ui::GlassPanel* box, QWidget* content, const QMargins& padding) {
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(padding);
  layout->setSpacing(4);
  layout->addWidget(content, 0, Qt::AlignCenter);
  return box;
}

}  // namespace

AnimatedApartmentCard::AnimatedApartmentCard(QVariantMap apartment, QString currentUserId,
                                             std::function<void()> onTap, QWidget* parent,
                                             std::shared_ptr<LastPaymentLabels> known)
    : ui::AnimatedCard(apartmentLooks(), apartmentMotion(), parent),
      _apartment(std::move(apartment)),
      _currentUserId(std::move(currentUserId)),
      _known(std::move(known)) {
  setOnTap(std::move(onTap));
  const QString title =
      QStringLiteral("Appartement ") + shown(_apartment, keys::kNumero, QStringLiteral("N/A"));
  setAccessibleName(title);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(0);
  layout->addWidget(_buildTopRow());
  layout->addSpacing(16);
  auto* titleLabel = new ui::StyledLabel(title, {Qt::white, 18, QFont::Bold}, this);
  _titleGlow.emplace(titleLabel, withOpacity(AppPalette::primaryBlue(), 0.5), 10);
  layout->addWidget(titleLabel);
  layout->addSpacing(4);
  layout->addWidget(new ui::StyledLabel(
      QStringLiteral("Étage ") + shown(_apartment, keys::kEtage, QStringLiteral("N/A")),
      {AppPalette::secondaryText(), 14, 0}, this));
  layout->addSpacing(12);
  layout->addWidget(_buildStatusChip(), 0, Qt::AlignLeft);
  layout->addStretch(1);
  layout->addWidget(_buildOwnerRow());

  connect(this, &ui::AnimatedCard::lookChanged, this, &AnimatedApartmentCard::_followLook);
  _followLook();
  const QString apartmentId = _apartment.value(keys::kId).toString();
  // Takes the shared answer and makes no query when `known` already knows this id.
  // _loadLastPayment also stores an absent label there.
  if (_known && !apartmentId.isEmpty() && _known->knows(apartmentId)) {
    _lastPaymentLabel = _known->label(apartmentId);
    _showStatus();
    return;
  }
  _showStatus();
  // Not waited for: the status line changes when the lookup answers.
  (void)_loadLastPayment();
}

QWidget* AnimatedApartmentCard::_buildTopRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // The icon box and the badge start with empty decorations; _followLook, called at the end of
  // construction and on each look change, fills them in.
  _iconBox = new ui::GlassPanel({}, row);
  _icon = new ui::IconLabel(ui::Icon{ui::MaterialIcons::apartment, 24, AppPalette::cyanAccent()});
  layout->addWidget(centred(_iconBox, _icon, QMargins(12, 12, 12, 12)));
  layout->addStretch(1);
  _badge = new ui::GlassPanel({}, row);
  auto* badgeText = new ui::StyledLabel(QStringLiteral("Actif"), {kBadgeText, 12, QFont::DemiBold});
  layout->addWidget(centred(_badge, badgeText, QMargins(10, 4, 10, 4)), 0, Qt::AlignTop);
  return row;
}

QWidget* AnimatedApartmentCard::_buildStatusChip() {
  _statusChip = new ui::GlassPanel({}, this);
  auto* layout = new QHBoxLayout(_statusChip);
  layout->setContentsMargins(8, 4, 10, 4);
  layout->setSpacing(6);
  _statusIcon = new ui::IconLabel(ui::Icon{ui::MaterialIcons::history, 14, kStatusRed});
  _statusLabel = new ui::StyledLabel(QString(), {kStatusRed, 12, QFont::Medium});
  layout->addWidget(_statusIcon);
  layout->addWidget(_statusLabel);
  return _statusChip;
}

QWidget* AnimatedApartmentCard::_buildOwnerRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  _ownerIcon = new ui::IconLabel(ui::Icon{ui::MaterialIcons::person, 16, Qt::white});
  _owner =
      new ui::ElidedLabel(shown(_apartment, keys::kProprietaire, QStringLiteral("Non assigné")),
                          ui::TextStyle{AppPalette::secondaryText(), 12, 0}, row);
  layout->addWidget(_ownerIcon);
  layout->addWidget(_owner, 1);
  return row;
}

QString AnimatedApartmentCard::statusText() const { return _statusLabel->text(); }

// The card paints its panel and then the glow. The title label is a child widget, so it is painted
// after this, on top of the glow.
void AnimatedApartmentCard::paintEvent(QPaintEvent* event) {
  ui::AnimatedCard::paintEvent(event);
  QPainter painter(this);
  _titleGlow->paint(painter);
}

// The label alone decides the state. With a label L, the line reads "Dernier paiement: " + L in
// kStatusGreen, and the chip is filled with StatusColors::green at 10 % and bordered at 30 %.
// Without one, it reads "Aucun paiement" with the red counterparts.
void AnimatedApartmentCard::_showStatus() {
  const bool paid = _lastPaymentLabel.has_value();
  const QColor signal = paid ? StatusColors::green() : StatusColors::red();
  const QColor text = paid ? kStatusGreen : kStatusRed;
  _statusLabel->setText(paid ? QStringLiteral("Dernier paiement: ") + *_lastPaymentLabel
                             : QStringLiteral("Aucun paiement"));
  ui::TextStyle{text, 12, QFont::Medium}.applyTo(_statusLabel);
  _statusIcon->setColor(text);
  _statusChip->setDecoration(filled(withOpacity(signal, 0.1), 8, withOpacity(signal, 0.3)));
}

void AnimatedApartmentCard::_followLook() {
  const qreal hovered = hoverAmount();
  const qreal pressed = pressAmount();
  const QColor cyan = AppPalette::cyanAccent();
  const QColor blue = AppPalette::primaryBlue();
  // The icon box fill blends cyan at 10 % toward 20 % by hoverAmount, then blends that toward blue
  // at 20 % by pressAmount, so the press has the last word.
  const QColor boxFill =
      ui::CardLook::mix(ui::CardLook::mix(withOpacity(cyan, 0.1), withOpacity(cyan, 0.2), hovered),
                        withOpacity(blue, 0.2), pressed);
  _iconBox->setDecoration(filled(boxFill, 12));
  _icon->setColor(ui::CardLook::mix(cyan, blue, pressed));
  const QColor green = StatusColors::green();
  _badge->setDecoration(filled(
      ui::CardLook::mix(withOpacity(green, 0.1), withOpacity(green, 0.2), qMax(hovered, pressed)),
      8));
  // The colour is chosen by isPressed rather than pressAmount, so the owner row switches at once
  // instead of fading.
  const QColor ownerColour = isPressed() ? AppPalette::mutedText() : AppPalette::secondaryText();
  _ownerIcon->setColor(ownerColour);
  ui::TextStyle{ownerColour, 12, 0}.applyTo(_owner);
}

QCoro::Task<> AnimatedApartmentCard::_loadLastPayment() {
  const QString apartmentId = _apartment.value(keys::kId).toString();
  // Without an apartment id or a user there is no query and nothing is stored in `known`, and the
  // chip keeps showing "Aucun paiement".
  if (apartmentId.isEmpty() || _currentUserId.isEmpty()) co_return;
  // Taken before the wait; after it, `this` is touched only if the card is still shown.
  const ui::StillShown stillShown(this);
  try {
    const platform::CollectionReference payments =
        services().database->collection(collections::kPayments);
    const QFuture<platform::QuerySnapshot> pending =
        payments.get(payments.query()
                         .where(keys::kUserId, _currentUserId)
                         .where(keys::kAppartementId, apartmentId));
    const platform::QuerySnapshot result = co_await pending;
    if (!stillShown) co_return;
    const std::optional<QVariantMap> latest = LatestPayment::of(LoadedRecords::fromQuery(result));
    _lastPaymentLabel =
        latest ? std::optional<QString>(LatestPayment::labelOf(*latest)) : std::nullopt;
    // The result is stored even when absent, so later cards of the same apartment can take it from
    // `known`.
    if (_known) _known->remember(apartmentId, _lastPaymentLabel);
    _showStatus();
  } catch (const std::exception& error) {
    ConsoleLine::printError(QStringLiteral("Error loading last payment: "), error);
  }
}

}  // namespace corvane::app
